#pragma once
// The print dialog of a data window, for one of its three printouts: the list
// of points, the graph as shown, or the operating-time table. The operator
// chooses a printer or a PDF file, the range (list and table) and whether to
// print the editable information text, sees the page estimate, and prints;
// printing runs a part at each turn of the event loop under a progress bar and
// can be cancelled. The dialog closes when the printout is done; a printer or
// file that fails is reported in a message box and the dialog stays.
//
// Opened with open() (window-modal) and deleted when closed.
#include "print/printout.h"
#include "ui/print/print_kind.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QFileDialog;
class QGroupBox;
class QLabel;
class QPushButton;

namespace talix {

class DataSet;
class OperatingTime;
class PrintInformationFrame;
class PrintJob;
class PrintRangeFrame;
class PrinterChoice;
class ProgressBarPicture;

class PrintDialog : public QDialog {
    Q_OBJECT
public:
    // The data set (and the operating-time model) must outlive the dialog;
    // the caption is the data window's.
    static PrintDialog* forList(const DataSet& data, const QString& caption, QWidget* parent);
    static PrintDialog* forGraph(const DataSet& data, const QString& caption, GraphImageDrawing drawGraph,
                                 QWidget* parent);
    static PrintDialog* forOperatingTime(const DataSet& data, const QString& caption,
                                         std::shared_ptr<const OperatingTime> operatingTime, QWidget* parent);
    ~PrintDialog() override;

    PrintKind kind() const { return m_kind; }
    // The estimate shown (list and table), from the range, the information
    // lines printed and the chosen printer's page.
    int estimatedPages() const { return m_estimatedPages; }
    bool isPrinting() const;

    // Parts, for tests.
    PrinterChoice* printerChoice() const { return m_printers; }
    PrintRangeFrame* rangeSection() const { return m_range; } // nullptr for the graph
    PrintInformationFrame* infoSection() const { return m_info; }
    ProgressBarPicture* progressBar() const { return m_progress; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveImageButton() const { return m_saveImage; } // graph only
    // The file dialog asking the PDF file's name while it is open.
    QFileDialog* fileDialog() const;

public slots:
    // Cancel: stops a running print (nothing more is printed, no file is
    // written) and closes the dialog.
    void reject() override;

signals:
    // "画像で保存..." of the graph dialog.
    void saveGraphImageRequested();

private:
    PrintDialog(PrintKind kind, const DataSet& data, const QString& caption, QWidget* parent);
    void build();
    void fitToInformation();
    void rangeChanged();
    void refreshEstimate();
    void okClicked();
    void askPdfFile();
    void startPrinting(std::unique_ptr<PrintJob> job);
    std::unique_ptr<Printout> makePrintout() const;
    void printingEnded(bool ok);
    void setControlsEnabled(bool enabled);
    void showFailure(const QString& text);

    PrintKind m_kind;
    const DataSet& m_data;
    QString m_caption;
    GraphImageDrawing m_drawGraph;
    std::shared_ptr<const OperatingTime> m_operatingTime;
    int m_estimatedPages = 1;
    std::unique_ptr<PrintJob> m_job;

    QGroupBox* m_printerFrame = nullptr;
    PrinterChoice* m_printers = nullptr;
    QGroupBox* m_graphFrame = nullptr;
    PrintRangeFrame* m_range = nullptr;
    PrintInformationFrame* m_info = nullptr;
    ProgressBarPicture* m_progress = nullptr;
    QPushButton* m_saveImage = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPointer<QFileDialog> m_fileDialog;
};

} // namespace talix

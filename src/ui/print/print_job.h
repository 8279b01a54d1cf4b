#pragma once
// One printout on its way to a printer or a PDF file, a part at each turn of
// the event loop so that the dialog stays responsive. A file is written through
// a QSaveFile: it appears only when the whole printout was written, and a
// cancelled or failed print leaves nothing behind.
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QSaveFile;

namespace talix {

class Printout;

class PrintJob : public QObject {
    Q_OBJECT
public:
    // For the installed printer of that name.
    static std::unique_ptr<PrintJob> toPrinter(const QString& printerName, const QString& documentName);
    // For a PDF file (the name as it is written).
    static std::unique_ptr<PrintJob> toPdfFile(const QString& path, const QString& documentName);
    ~PrintJob() override;

    // Opens the device and starts printing; false (with errorText) when the
    // device cannot be printed on, and nothing is printed then.
    bool start(std::unique_ptr<Printout> printout);
    // Stops printing: the printer's job is aborted, the file is not written.
    void cancel();

    bool isRunning() const { return m_timer.isActive(); }
    int percent() const { return m_percent; }
    // Why the job failed, for a message box.
    const QString& errorText() const { return m_error; }
    const QString& filePath() const { return m_path; }

signals:
    // After each part: the progress 0..100 against the page estimate.
    void progressed(int percent);
    // The end of the printout: ok false with errorText when it was not printed
    // or written in full. Not emitted after cancel().
    void finished(bool ok);

private:
    PrintJob();
    void printPart();
    bool fail(const QString& reason);
    void release();
    QPagedPaintDevice* device() const;

    QString m_path; // empty for a printer
    QString m_documentName;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<Printout> m_printout;
    QTimer m_timer;
    int m_percent = 0;
    QString m_error;
};

} // namespace talix

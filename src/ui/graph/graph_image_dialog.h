#pragma once
// Saving the graph page as an image: the user takes the size shown or gives
// a width and height in pixels, then names a PNG or SVG file in a file dialog
// (the filter chosen there gives the format of a name without ".png" or
// ".svg"). The dialog stays open until the image is saved or the user
// cancels; a failure is reported and the user may choose again. Opened with
// open(); nothing waits in a loop of its own.
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSize>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace talix {

class GraphView;

class GraphImageDialog : public QDialog {
    Q_OBJECT
public:
    // Limits of a chosen width and height.
    static constexpr int kMinimumSide = 100;
    static constexpr int kMaximumSide = 8000;

    // Saves the page of `view` (also the dialog's parent). The file dialog
    // starts in `folder` with `proposedName` (without an ending; may be empty).
    GraphImageDialog(GraphView* view, const QString& folder, const QString& proposedName);

    // The size the image gets: the size shown, or the one given.
    QSize imageSize() const;

    // The controls, for tests.
    QRadioButton* asShownButton() const { return m_asShown; }
    QRadioButton* chosenButton() const { return m_chosen; }
    QLabel* shownSizeLabel() const { return m_shownSize; }
    QSpinBox* widthBox() const { return m_width; }
    QSpinBox* heightBox() const { return m_height; }
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    // The file dialog while it is open, and the message of a failure while shown.
    QFileDialog* fileDialog() const { return m_fileDialog; }
    QMessageBox* failureBox() const { return m_failure; }

signals:
    // The image was written to this file (the dialog closes).
    void saved(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void takeShownSize();
    void askForFile();
    void fileChosen(const QString& chosen, const QString& filter);
    void showFailure(const QString& reason);

    QPointer<GraphView> m_view;
    QString m_folder;
    QString m_proposedName;
    QSize m_shownPageSize;
    QRadioButton* m_asShown;
    QLabel* m_shownSize;
    QRadioButton* m_chosen;
    QSpinBox* m_width;
    QSpinBox* m_height;
    QDialogButtonBox* m_buttons;
    QPointer<QFileDialog> m_fileDialog;
    QPointer<QMessageBox> m_failure;
};

} // namespace talix

#pragma once
// The window selection dialog of the Window menu, used when more windows are
// open than the menu lists: the captions of all listed windows, the first one
// selected; OK or a double click brings the selected window to the front.
#include <QDialog>
#include <QList>
#include <QPointer>

class QListWidget;
class QMdiSubWindow;
class QPushButton;

namespace talix {

class WindowSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit WindowSelectForm(QWidget* parent = nullptr);

    // Fills the list from the window list and shows the dialog (window-modal,
    // without blocking the caller).
    void WindowListUpdate(const QList<QMdiSubWindow*>& windows);

    QListWidget* WindowList() const { return list_; }
    QPushButton* OKCommand() const { return ok_; }
    QPushButton* CancelCommand() const { return cancel_; }

signals:
    // The window chosen with OK or a double click.
    void WindowChosen(QMdiSubWindow* window);

private:
    void Choose();

    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QList<QPointer<QMdiSubWindow>> windows_;
};

} // namespace talix

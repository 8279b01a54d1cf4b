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

class WindowSelectDialog : public QDialog {
    Q_OBJECT
public:
    explicit WindowSelectDialog(QWidget* parent = nullptr);

    // Fills the list from the window list and shows the dialog (window-modal,
    // without blocking the caller).
    void windowListUpdate(const QList<QMdiSubWindow*>& windows);

    QListWidget* windowList() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // The window chosen with OK or a double click.
    void windowChosen(QMdiSubWindow* window);

private:
    void choose();

    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QList<QPointer<QMdiSubWindow>> m_windows;
};

} // namespace talix

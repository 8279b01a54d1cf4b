/*
 * A list dialog of window captions. windowListUpdate fills the list together with a matching list
 * of guarded window pointers, selects the first row and opens the dialog without blocking. choose
 * maps the current row back to its window and emits windowChosen.
 */
#include "ui/main_window/window_select_dialog.h"

#include "core/texts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace talix {

WindowSelectDialog::WindowSelectDialog(QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_ok(new QPushButton(this)),
      m_cancel(new QPushButton(this)) {
    setObjectName(QStringLiteral("windowSelectDialog"));
    m_list->setObjectName(QStringLiteral("windowList"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    setWindowTitle(Texts::windowCaption());
    m_ok->setText(Texts::ok());
    m_cancel->setText(Texts::cancel());
    m_ok->setDefault(true);
    if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &WindowSelectDialog::choose);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &WindowSelectDialog::choose);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void WindowSelectDialog::windowListUpdate(const QList<QMdiSubWindow*>& windows) {
    m_list->clear();
    // Both are cleared and filled together, so row i always names window i.
    m_windows.clear();
    for (QMdiSubWindow* window : windows) {
        m_windows.push_back(window);
        m_list->addItem(window->windowTitle());
    }
    // An empty list has no current row; choose then reads -1 and emits nothing.
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    open();
}

void WindowSelectDialog::choose() {
    const int row = m_list->currentRow();
    // The row is read before accepting, and the dialog is closed before receivers of windowChosen
    // run.
    accept();
    if (row < 0 || row >= m_windows.size()) return;
    // A window closed meanwhile is not brought anywhere.
    if (QMdiSubWindow* window = m_windows[row]) emit windowChosen(window);
}

} // namespace talix

/*
 * A dialog that lists window captions in a list widget, alongside a parallel list of guarded
 * pointers to the same windows. WindowListUpdate refills both lists and opens the dialog. OK or a
 * double click runs Choose, which closes the dialog and emits WindowChosen for the selected row's
 * window.
 */
#include "ui/operator/window_select_form.h"

#include "core/lang_japanese.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace talix {

WindowSelectForm::WindowSelectForm(QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)), ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("WindowSelectForm"));
    list_->setObjectName(QStringLiteral("WindowList"));
    ok_->setObjectName(QStringLiteral("OKCommand"));
    cancel_->setObjectName(QStringLiteral("CancelCommand"));
    const Class_LangageJapanese& lang = Lang();
    setWindowTitle(lang.LANG_0035());
    ok_->setText(lang.LANG_OK());
    cancel_->setText(lang.LANG_Cancel());
    ok_->setDefault(true);
    if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &WindowSelectForm::Choose);
    connect(list_, &QListWidget::itemDoubleClicked, this, &WindowSelectForm::Choose);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Both lists are cleared and appended together, so row i of the widget and windows_[i] refer to
// the same window.
void WindowSelectForm::WindowListUpdate(const QList<QMdiSubWindow*>& windows) {
    list_->clear();
    windows_.clear();
    for (QMdiSubWindow* window : windows) {
        windows_.push_back(window);
        list_->addItem(window->windowTitle());
    }
    // An empty list leaves no current row, and OK then only closes the dialog.
    if (list_->count() > 0) list_->setCurrentRow(0);
    open();
}

void WindowSelectForm::Choose() {
    const int row = list_->currentRow();
    // The row is read before accept closes the dialog, and the signal is emitted only after it has
    // closed.
    accept();
    // currentRow is -1 with no selection; such a row or one past the stored windows emits nothing.
    if (row < 0 || row >= windows_.size()) return;
    // A window closed meanwhile is not brought anywhere.
    if (QMdiSubWindow* window = windows_[row]) emit WindowChosen(window);
}

} // namespace talix

/*
 * Carries the device layer's interface calls to the main window and the operation panel, both held
 * as QPointers, so each call checks that its window still exists. Before Attach, or after the
 * windows are gone, the panel, progress and data calls do nothing and OpenDataWindow returns
 * false. Each message or question gets its own box, which deletes itself when closed and is opened
 * without blocking.
 */
#include "ui/operator/main_window_device_ui.h"

#include "core/app_settings.h"
#include "data/all_data.h"
#include "ui/operator/main_form.h"
#include "ui/operator/progress_display.h"
#include "ui/operator/talix_base_form.h"

#include <QMessageBox>
#include <QPushButton>

namespace talix {

void MainWindowDeviceUi::Attach(MainForm* mainWindow, TALIXBaseForm* panel) {
    main_window_ = mainWindow;
    panel_ = panel;
}

// Only CR LF pairs change: "A\r\nB" becomes "A\nB", while a lone CR is left as it is.
QString MainWindowDeviceUi::BoxText(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Before Attach the parent is null, so the box has no owner and keeps its default icon.
QMessageBox* MainWindowDeviceUi::NewBox(int icon, const QString& text) {
    auto* box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), AppName(), BoxText(text),
                                QMessageBox::NoButton, main_window_.data());
    // Each box frees itself when closed, so neither ShowMessage nor AskYesNo keeps a pointer to
    // it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (main_window_) box->setWindowIcon(main_window_->windowIcon());
    return box;
}

void MainWindowDeviceUi::ShowMessage(const QString& text) {
    QMessageBox* box = NewBox(QMessageBox::Information, text);
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
}

void MainWindowDeviceUi::AskYesNo(const QString& text, std::function<void(bool yes)> answer) {
    QMessageBox* box = NewBox(QMessageBox::Question, text);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter answers Yes and Escape answers No.
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    // Answered once, when the box is finished; a box destroyed at the end of the
    // application answers nothing.
    QObject::connect(box, &QMessageBox::finished, box, [box, answer = std::move(answer)](int) {
        // Only the Yes button gives true; No and Escape both give false.
        if (answer) answer(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
}

void MainWindowDeviceUi::SetOperationPanelEnabled(bool enabled) {
    if (panel_) panel_->setEnabled(enabled);
}

void MainWindowDeviceUi::ProgressStart(int kind) {
    if (main_window_) main_window_->Progress().ProgressStart(kind);
}

void MainWindowDeviceUi::ProgressEnd() {
    if (main_window_) main_window_->Progress().ProgressEnd();
}

// Without a main window the data set is not taken and is destroyed with the argument when this
// returns.
bool MainWindowDeviceUi::OpenDataWindow(std::unique_ptr<Class_AllData> data) {
    if (!main_window_) return false;
    return main_window_->OpenDataWindow(std::move(data));
}

} // namespace talix

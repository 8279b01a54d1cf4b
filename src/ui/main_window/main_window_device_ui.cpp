/*
 * Carries out the device layer's requests on the real windows once attach has given it the main
 * window and the operation panel. Every message and question is built by newBox. newBox adds an
 * explanation to the command channel's failure replies, turns CR LF and CR into line breaks,
 * widens the box to fit its title and makes the box delete itself on close. Boxes are shown with
 * open(), so the calls return at once and a question's answer arrives later through the finished
 * signal. The members are QPointers, so they read as null once their windows are destroyed. The
 * panel, progress and data-window calls then do nothing or return false.
 */
#include "ui/main_window/main_window_device_ui.h"

#include "core/app_settings.h"
#include "core/texts.h"
#include "device/command_channel.h"
#include "data/data_set.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/operation_panel.h"
#include "ui/main_window/progress_display.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace talix {

namespace {

// Room beside a title for the window icon and the title bar's buttons.
constexpr int kTitleBarExtraPx = 160;

} // namespace

// Kept as QPointers, so a window destroyed later reads as null here rather than as a dangling
// pointer.
void MainWindowDeviceUi::attach(MainWindow* mainWindow, OperationPanel* panel) {
    m_mainWindow = mainWindow;
    m_panel = panel;
}

// CR LF is replaced first so that it becomes one line break; replacing a lone CR first would turn
// it into two. For example "a\r\nb\rc" becomes "a\nb\nc".
QString MainWindowDeviceUi::boxText(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Only an exact match of the whole text gets the explanation; a reply with anything added to it is
// returned unchanged.
QString MainWindowDeviceUi::explained(const QString& text) {
    if (text == CommandChannel::timeoutReply()) return text + QLatin1Char('\n') + Texts::timeOutExplanation();
    if (text == CommandChannel::portErrorReply())
        return text + QLatin1Char('\n') + Texts::portErrorExplanation();
    return text;
}

// The int is cast back to QMessageBox::Icon, so callers pass QMessageBox icon values. A null owner
// gives a box with no parent.
QMessageBox* MainWindowDeviceUi::newBox(int icon, const QString& text, QWidget* owner) {
    auto* box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), appName(), boxText(explained(text)),
                                QMessageBox::NoButton, owner);
    // A short text makes a narrow box whose title the window manager cuts: keep
    // the box wide enough for its title, its icon and the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        // The application name's width in the font used for child-window title bars, plus
        // kTitleBarExtraPx for the icon and buttons; a name 120 px wide asks for a spacer 280 px
        // wide.
        const int titleWidth =
            QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(appName());
        // The spacer goes in a new row below the existing ones and spans every column, so it sets
        // a minimum width without adding height.
        grid->addItem(
            new QSpacerItem(titleWidth + kTitleBarExtraPx, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    // The box frees itself when closed, so callers keep no pointer to it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (m_mainWindow) box->setWindowIcon(m_mainWindow->windowIcon());
    return box;
}

void MainWindowDeviceUi::showMessage(const QString& text) {
    showMessage(text, m_mainWindow.data());
}

void MainWindowDeviceUi::showMessage(const QString& text, QWidget* owner) {
    QMessageBox* box = newBox(QMessageBox::Information, text, owner);
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
}

void MainWindowDeviceUi::askYesNo(const QString& text, std::function<void(bool yes)> answer) {
    QMessageBox* box = newBox(QMessageBox::Question, text, m_mainWindow.data());
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    // Answered once, when the box is finished; a box destroyed at the end of the
    // application answers nothing.
    QObject::connect(box, &QMessageBox::finished, box, [box, answer = std::move(answer)](int) {
        // Only the Yes button counts as yes; No, Escape or closing the box all answer false.
        if (answer) answer(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
}

void MainWindowDeviceUi::askYesNoCancel(const QString& text, std::function<void(QuestionAnswer)> answer) {
    QMessageBox* box = newBox(QMessageBox::Question, text, m_mainWindow.data());
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    QObject::connect(box, &QMessageBox::finished, box, [box, answer = std::move(answer)](int) {
        if (!answer) return;
        // Anything other than Yes or No, including the Cancel button and Escape, answers Cancel.
        const QAbstractButton* clicked = box->clickedButton();
        if (clicked == box->button(QMessageBox::Yes))
            answer(QuestionAnswer::Yes);
        else if (clicked == box->button(QMessageBox::No))
            answer(QuestionAnswer::No);
        else
            answer(QuestionAnswer::Cancel);
    });
    box->open();
}

void MainWindowDeviceUi::setOperationPanelEnabled(bool enabled) {
    if (m_panel) m_panel->setEnabled(enabled);
}

// Without a main window the progress display is left alone; true starts the download display and
// false calls progressEnd.
void MainWindowDeviceUi::showDownloadProgress(bool running) {
    if (!m_mainWindow) return;
    if (running)
        m_mainWindow->progress().progressStart(ProgressDisplay::kDownload);
    else
        m_mainWindow->progress().progressEnd();
}

// Without a main window the data set is dropped here and false is returned. Otherwise the result
// is true only when the main window returned a data window.
bool MainWindowDeviceUi::openDataWindow(std::unique_ptr<DataSet> data) {
    if (!m_mainWindow) return false;
    return m_mainWindow->openDataWindow(std::move(data)) != nullptr;
}

} // namespace talix

/*
 * Shows a small tool window that stays on top, with a message label, a drawn progress bar and an
 * optional cancel button. The layout is built on the first displayProgressRatio call, reading
 * m_cancellable only then; later calls only update the title, text and rate. The window refuses
 * every close, for instance from the window manager, until unload sets the flag that closeEvent
 * checks.
 */
#include "ui/main_window/progress_message_window.h"

#include "core/texts.h"
#include "ui/common/progress_bar_picture.h"
#include "ui/common/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include <cmath>

namespace talix {
namespace {

constexpr double kLabelTopTwips = 80.0;
constexpr double kCancelWidthTwips = 1200.0;
constexpr double kCancelGapTwips = 150.0;

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the close and system
// buttons.
ProgressMessageWindow::ProgressMessageWindow(QWidget* mainWindow)
    : QWidget(mainWindow,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_label(new QLabel(this)), m_bar(new ProgressBarPicture(this)),
      m_cancel(new QPushButton(Texts::cancel(), this)) {
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &ProgressMessageWindow::cancelRequested);
    setObjectName(QStringLiteral("progressMessageWindow"));
    m_label->setObjectName(QStringLiteral("messageLabel"));
    // Plain text keeps a message from being read as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setAutoFillBackground(false);
    // Showing the window does not take the focus from the window being worked in.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

double ProgressMessageWindow::rate() const {
    return m_bar->rate();
}

void ProgressMessageWindow::displayProgressRatioFirstTime() {
    m_setUp = true;
    if (parentWidget() != nullptr) setWindowIcon(parentWidget()->windowIcon());
    const int buttonHeight = m_cancel->sizeHint().height();
    // Extra height for the button and a gap is added only when the window can be cancelled.
    const int extra = m_cancellable ? buttonHeight + twipsToPx(kCancelGapTwips, this, Qt::Vertical) : 0;
    setFixedSize(twipsToPx(kWidthTwips, this), twipsToPx(kHeightTwips, this, Qt::Vertical) + extra);
    const int barWidth = twipsToPx(kWidthTwips * kBarShare, this);
    const int barLeft = (width() - barWidth) / 2;
    const int barTop = twipsToPx(kBarTopTwips, this, Qt::Vertical);
    m_bar->setGeometry(barLeft, barTop, barWidth, twipsToPx(kBarHeightTwips, this, Qt::Vertical));
    const int labelTop = twipsToPx(kLabelTopTwips, this, Qt::Vertical);
    // The label fills the space from its top offset down to the bar, at the bar's width.
    m_label->setGeometry(barLeft, labelTop, barWidth, barTop - labelTop);
    if (m_cancellable) {
        const int buttonWidth = std::max(twipsToPx(kCancelWidthTwips, this), m_cancel->sizeHint().width());
        // The button's bottom lands at the bar's bottom plus the extra height, so it sits one gap
        // under the bar. It is at least the design width, and wider when its text needs it.
        m_cancel->setGeometry((width() - buttonWidth) / 2,
                              m_bar->geometry().bottom() + 1 + extra - buttonHeight, buttonWidth,
                              buttonHeight);
        m_cancel->show();
    }
    // The window is centred on the top-level window of its owner.
    if (parentWidget() != nullptr) {
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

void ProgressMessageWindow::displayProgressRatio(double rate, const QString& message, const QString& title) {
    if (!m_setUp) displayProgressRatioFirstTime();
    setWindowTitle(title);
    m_message = message;
    QString shown = message;
    // QLabel breaks lines on \n, so CRLF is converted for display, while m_message keeps the text
    // as given.
    m_label->setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_bar->setRate(rate);
    // In front of everything, but behind a question asked over it.
    if (!hasShownChildWindow()) raise();
}

bool ProgressMessageWindow::hasShownChildWindow() const {
    // Only direct children that are top-level windows count, such as a question box owned by this
    // window.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow() && child->isVisible()) return true;
    return false;
}

void ProgressMessageWindow::unload() {
    // The flag is set before close(), so closeEvent accepts this one close.
    m_unloading = true;
    close();
}

void ProgressMessageWindow::closeEvent(QCloseEvent* event) {
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

} // namespace talix

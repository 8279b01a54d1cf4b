/*
 * A small tool window kept above other windows that shows a message over a progress bar. It is
 * laid out and shown only on its first Disp_ProgressRatio call, and later calls just update the
 * title, text and rate. The user cannot close it; only Unload does.
 */
#include "ui/operator/message_form.h"

#include "ui/display/twips.h"
#include "ui/operator/progress_bar_picture.h"

#include <QCloseEvent>
#include <QLabel>

#include <cmath>

namespace talix {
namespace {

constexpr double kLabelTopTwips = 80.0;

int Px(double twips, const QWidget* w, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, w, axis)));
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the default system
// buttons.
MessageForm::MessageForm(QWidget* mainWindow)
    : QWidget(mainWindow,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      label_(new QLabel(this)), bar_(new ProgressBarPicture(this)) {
    setObjectName(QStringLiteral("MessageForm"));
    label_->setObjectName(QStringLiteral("MessageLabel"));
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_->setAutoFillBackground(false);
    // Showing the window does not take activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

double MessageForm::Rate() const {
    return bar_->Rate();
}

// set_up_ is set first so this layout runs once; the bar is centred across the fixed width, so a
// 400-pixel window with a 360-pixel bar puts the bar at left 20.
void MessageForm::Disp_ProgressRatio_FirstTime() {
    set_up_ = true;
    if (parentWidget() != nullptr) setWindowIcon(parentWidget()->windowIcon());
    setFixedSize(Px(kWidthTwips, this), Px(kHeightTwips, this, Qt::Vertical));
    const int barWidth = Px(kWidthTwips * kBarShare, this);
    const int barLeft = (width() - barWidth) / 2;
    const int barTop = Px(kBarTopTwips, this, Qt::Vertical);
    bar_->setGeometry(barLeft, barTop, barWidth, Px(kBarHeightTwips, this, Qt::Vertical));
    const int labelTop = Px(kLabelTopTwips, this, Qt::Vertical);
    // The label takes the bar's left and width and fills the space from its own top down to the
    // bar's top.
    label_->setGeometry(barLeft, labelTop, barWidth, barTop - labelTop);
    if (parentWidget() != nullptr) {
        // Centres on the parent's top-level window, not on the parent widget itself.
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

void MessageForm::Disp_ProgressRatio(double rate, const QString& message, const QString& title) {
    if (!set_up_) Disp_ProgressRatio_FirstTime();
    setWindowTitle(title);
    // The message is kept as given, with CR LF breaks; only the label's copy is converted.
    message_ = message;
    QString shown = message;
    label_->setText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    bar_->SetRate(rate);
    // Raised on every update so the window stays on top of windows opened since.
    raise();
}

void MessageForm::Unload() {
    unloading_ = true;
    close();
}

// A close from the title bar or the system is ignored; only Unload sets the flag that lets it
// through.
void MessageForm::closeEvent(QCloseEvent* event) {
    if (unloading_)
        event->accept();
    else
        event->ignore();
}

} // namespace talix

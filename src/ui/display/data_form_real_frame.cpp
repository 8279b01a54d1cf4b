/*
 * Builds the real-time measurement frame: a push button, a check box that starts checked, and a
 * label that serves as the check box's caption. The constructor names the children, sets their
 * captions and places them in one row, using sizes in twips converted to this widget's pixels.
 * sizeHint reads back the children's geometry at the moment it is called, so it follows wherever
 * they sit at that time.
 */
#include "ui/display/data_form_real_frame.h"

#include "core/lang_japanese.h"
#include "ui/display/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace talix {
namespace {

// Sizes in twips; px() converts each one on its own axis, since the horizontal and vertical
// resolutions may differ.
constexpr double kInsetTwips = 100.0;
constexpr double kTopTwips = 300.0; // below the frame's caption
constexpr double kCommandWidthTwips = 900.0;
constexpr double kCommandHeightTwips = 400.0;

} // namespace

DataFormRealFrame::DataFormRealFrame(QWidget* parent)
    : QGroupBox(parent), command_(new QPushButton(this)), autoCheck_(new QCheckBox(this)),
      autoLabel_(new QLabel(this)) {
    setObjectName(QStringLiteral("RealFrame"));
    command_->setObjectName(QStringLiteral("RealCommand"));
    autoCheck_->setObjectName(QStringLiteral("RealAutoCheck"));
    autoLabel_->setObjectName(QStringLiteral("RealAutoLabel"));
    autoCheck_->setChecked(true);
    // The label stands for the check box's own caption.
    autoLabel_->setBuddy(autoCheck_);
    // Captions are set before placement, because the button's size hint and the label's adjusted
    // size depend on their text.
    ApplyCaptions();

    const auto px = [this](double twips, Qt::Orientation axis = Qt::Horizontal) {
        return static_cast<int>(std::lround(TwipsToPixels(twips, this, axis)));
    };
    // The row starts at least one font line plus two pixels down, so the controls clear the group
    // box title even when the font is taller than the twips value allows.
    const int top = std::max(px(kTopTwips, Qt::Vertical), fontMetrics().height() + 2);
    // The button keeps its designed size but never shrinks below its size hint, so a long caption
    // is not cut.
    command_->setGeometry(px(kInsetTwips), top,
                          std::max(px(kCommandWidthTwips), command_->sizeHint().width()),
                          std::max(px(kCommandHeightTwips, Qt::Vertical), command_->sizeHint().height()));
    const QSize box = autoCheck_->sizeHint();
    // The check box follows the button after one inset and is centred on the button's height; for
    // example, a 27 px button and a 13 px box give an offset of (27 - 13) / 2 = 7.
    autoCheck_->setGeometry(command_->geometry().right() + 1 + px(kInsetTwips),
                            top + (command_->height() - box.height()) / 2, box.width(), box.height());
    autoLabel_->adjustSize();
    autoLabel_->move(autoCheck_->geometry().right() + 1,
                     top + (command_->height() - autoLabel_->height()) / 2);
}

void DataFormRealFrame::ApplyCaptions() {
    setTitle(Lang().LANG_0062());
    // The box's own text stays empty; the buddy label carries the visible caption.
    autoCheck_->setText(QString());
    autoLabel_->setText(Lang().LANG_0092());
    command_->setText(Lang().LANG_0093());
    // Resizes the label to its new text without moving it; after a language change the frame may
    // need a new sizeHint.
    autoLabel_->adjustSize();
}

QSize DataFormRealFrame::sizeHint() const {
    const int inset = static_cast<int>(std::lround(TwipsToPixels(kInsetTwips, this)));
    const int insetV = static_cast<int>(std::lround(TwipsToPixels(kInsetTwips, this, Qt::Vertical)));
    int right = 0;
    int bottom = 0;
    for (const QWidget* part :
         {static_cast<const QWidget*>(command_), static_cast<const QWidget*>(autoCheck_),
          static_cast<const QWidget*>(autoLabel_)}) {
        // geometry().right() is the last pixel inside the child, so +1 gives the first pixel past
        // it.
        right = std::max(right, part->geometry().right() + 1);
        bottom = std::max(bottom, part->geometry().bottom() + 1);
    }
    // One inset is added on the right and bottom; the left and top insets are already part of the
    // children's positions.
    return {right + inset, bottom + insetV};
}

} // namespace talix

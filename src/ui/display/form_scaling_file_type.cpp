/*
 * Shows a modal dialog with three buttons. Each button stores its result through Choose and
 * accepts the dialog, and GetScalingFileType returns that stored value after exec ends.
 */
#include "ui/display/form_scaling_file_type.h"

#include "core/lang_japanese.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace talix {

Form_ScalingFileType::Form_ScalingFileType(QWidget* owner)
    : QDialog(owner), before_(new QPushButton(Lang().LANG_OriginalData(), this)),
      after_(new QPushButton(Lang().LANG_ConvertedData(), this)),
      cancel_(new QPushButton(Lang().LANG_Cancel(), this)) {
    setWindowTitle(Lang().LANG_SelectSaveData());
    // The dialog takes its icon from the owner's top-level window.
    if (owner != nullptr) setWindowIcon(owner->window()->windowIcon());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    before_->setObjectName(QStringLiteral("Command_Before"));
    after_->setObjectName(QStringLiteral("Command_After"));
    cancel_->setObjectName(QStringLiteral("Command_Cancel"));
    // No default button: Enter must not pick a kind of data by accident.
    for (QPushButton* button : {before_, after_, cancel_})
        button->setAutoDefault(false);

    auto* row = new QHBoxLayout(this);
    row->addWidget(before_);
    row->addWidget(after_);
    row->addWidget(cancel_);
    // The dialog is fixed to its layout's size so it cannot be resized.
    setFixedSize(sizeHint());

    connect(before_, &QPushButton::clicked, this, [this] { Choose(kOriginalData); });
    connect(after_, &QPushButton::clicked, this, [this] { Choose(kConvertedData); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Choose(kCancelled); });
}

int Form_ScalingFileType::GetScalingFileType() {
    // The result is reset before each exec, so closing with Esc or the title bar returns 0 even if
    // an earlier call picked data.
    result_ = kCancelled;
    exec();
    return result_;
}

void Form_ScalingFileType::Choose(int result) {
    result_ = result;
    accept();
}

} // namespace talix

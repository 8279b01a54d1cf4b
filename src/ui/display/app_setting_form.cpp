/*
 * Builds the modal display setting dialog: two radio buttons in a group box above right-aligned OK
 * and Cancel buttons. At start the option matching the stored DispMode is checked, any nonzero
 * value selecting the working machine. OK stores the choice and then accepts; Cancel rejects and
 * stores nothing.
 */
#include "ui/display/app_setting_form.h"

#include "core/app_settings.h"
#include "core/lang_japanese.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talix {

namespace {

// Captions of the form itself, not texts of the table.
constexpr char16_t kFrameCaption[] = u"表示設定";
constexpr char16_t kEngineCaption[] = u"エンジン稼働状況";
constexpr char16_t kWorkingMachineCaption[] = u"作業機稼働状況";

} // namespace

AppSettingForm::AppSettingForm(QWidget* parent)
    : QDialog(parent), engine_(new QRadioButton(QString::fromUtf16(kEngineCaption))),
      working_machine_(new QRadioButton(QString::fromUtf16(kWorkingMachineCaption))),
      ok_(new QPushButton(Lang().LANG_0099())), cancel_(new QPushButton(Lang().LANG_Cancel())) {
    const auto& t = Lang();
    setWindowTitle(t.LANG_0099());
    setModal(true);

    auto* frame = new QGroupBox(QString::fromUtf16(kFrameCaption));
    auto* options = new QVBoxLayout(frame);
    options->addWidget(engine_);
    options->addWidget(working_machine_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    // The dialog keeps its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    (GetDispMode() != 0 ? working_machine_ : engine_)->setChecked(true);
    ok_->setDefault(true);
    // Save runs before accept so the setting is already stored when the dialog reports acceptance.
    connect(ok_, &QPushButton::clicked, this, [this] {
        Save();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void AppSettingForm::Save() {
    // The two radio buttons share one parent and exclude each other, so an unchecked
    // working-machine option means the engine, stored as 0.
    SaveDispMode(working_machine_->isChecked() ? -1 : 0);
}

} // namespace talix

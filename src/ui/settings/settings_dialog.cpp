#include "ui/settings/settings_dialog.h"

#include "core/app_settings.h"
#include "core/texts.h"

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

SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent), m_engine(new QRadioButton(QString::fromUtf16(kEngineCaption))),
      m_workingMachine(new QRadioButton(QString::fromUtf16(kWorkingMachineCaption))),
      m_ok(new QPushButton(Texts::settings())), m_cancel(new QPushButton(Texts::cancel())) {
    setWindowTitle(Texts::settings());
    setModal(true);

    auto* frame = new QGroupBox(QString::fromUtf16(kFrameCaption));
    auto* options = new QVBoxLayout(frame);
    options->addWidget(m_engine);
    options->addWidget(m_workingMachine);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    (displayMode() != 0 ? m_workingMachine : m_engine)->setChecked(true);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::save() {
    saveDisplayMode(m_workingMachine->isChecked() ? -1 : 0);
}

} // namespace talix

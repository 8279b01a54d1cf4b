/*
 * Builds the display and language choices as two group boxes of radio buttons over an OK and
 * Cancel row, at a fixed size. Captions come from Texts at construction and again on each language
 * change. The initial choices come from the stored display mode and the current wording. OK saves
 * both choices and accepts; Cancel rejects without saving.
 */
#include "ui/settings/settings_dialog.h"

#include "core/app_settings.h"
#include "core/texts.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talix {

// The widgets are created without parents; the layouts installed below reparent them to the dialog
// and its group boxes.
SettingsDialog::SettingsDialog(QWidget* parent)
    : QDialog(parent), m_displayFrame(new QGroupBox), m_engine(new QRadioButton),
      m_workingMachine(new QRadioButton), m_languageFrame(new QGroupBox), m_japanese(new QRadioButton),
      m_english(new QRadioButton), m_ok(new QPushButton), m_cancel(new QPushButton) {
    setModal(true);

    auto* options = new QVBoxLayout(m_displayFrame);
    options->addWidget(m_engine);
    options->addWidget(m_workingMachine);

    auto* languages = new QVBoxLayout(m_languageFrame);
    languages->addWidget(m_japanese);
    languages->addWidget(m_english);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_displayFrame);
    layout->addWidget(m_languageFrame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Any nonzero stored display mode checks the working-machine choice, and any wording other
    // than English checks Japanese.
    applyCaptions();
    (displayMode() != 0 ? m_workingMachine : m_engine)->setChecked(true);
    (Texts::currentWording() == Wording::English ? m_english : m_japanese)->setChecked(true);
    m_ok->setDefault(true);
    // Saving comes before accept, so the settings are stored by the time the dialog closes.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SettingsDialog::changeEvent(QEvent* event) {
    // New captions are applied before the base class handles the event.
    if (event->type() == QEvent::LanguageChange) applyCaptions();
    QDialog::changeEvent(event);
}

void SettingsDialog::applyCaptions() {
    setWindowTitle(Texts::settings());
    m_displayFrame->setTitle(Texts::displaySettings());
    m_engine->setText(Texts::engineOperationChoice());
    m_workingMachine->setText(Texts::machineOperationChoice());
    m_languageFrame->setTitle(Texts::languageSettings());
    m_japanese->setText(Texts::japaneseLanguage());
    m_english->setText(Texts::englishLanguage());
    m_ok->setText(Texts::applySettings());
    m_cancel->setText(Texts::cancel());
}

void SettingsDialog::save() {
    saveDisplayMode(m_workingMachine->isChecked() ? -1 : 0);
    saveInterfaceWording(m_english->isChecked() ? Wording::English : Wording::Japanese);
}

} // namespace talix

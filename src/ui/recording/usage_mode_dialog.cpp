/*
 * Lays out the two mode choices above a centred OK and Cancel row, at a fixed size. The power-case
 * choice starts checked and OK is the default button. OK stores the checked mode and accepts;
 * Cancel clears the answer and rejects.
 */
#include "ui/recording/usage_mode_dialog.h"

#include "core/texts.h"
#include "ui/common/twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talix {

UsageModeDialog::UsageModeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_withCase(new QRadioButton(displayName(UsageMode::WithPowerCase), this)),
      m_alone(new QRadioButton(displayName(UsageMode::Alone), this)),
      m_ok(new QPushButton(Texts::ok(), this)), m_cancel(new QPushButton(Texts::cancel(), this)) {
    setObjectName(QStringLiteral("usageModeDialog"));
    setWindowTitle(Texts::usageMode());
    // The icon follows the parent's top-level window.
    if (parent) setWindowIcon(parent->window()->windowIcon());
    m_withCase->setObjectName(QStringLiteral("withPowerCaseChoice"));
    m_alone->setObjectName(QStringLiteral("aloneChoice"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_withCase->setChecked(true);
    m_ok->setDefault(true);

    const int margin = twipsToPx(240, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(m_withCase);
    layout->addWidget(m_alone);
    layout->addSpacing(margin / 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {m_ok, m_cancel}) {
        button->setMinimumSize(twipsToPx(1200, this), twipsToPx(400, this, Qt::Vertical));
        // No button becomes the default by taking focus, so Enter always means OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_result = m_withCase->isChecked() ? UsageMode::WithPowerCase : UsageMode::Alone;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Cleared so that an answer from an earlier OK does not survive a cancel.
        m_result.reset();
        reject();
    });
}

} // namespace talix

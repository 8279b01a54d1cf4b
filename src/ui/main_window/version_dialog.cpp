/*
 * Builds the version window. It shows a fixed-size logo on the left, with the application title
 * and the company name centred vertically beside it. A default OK button at the bottom right
 * accepts the dialog.
 */
#include "ui/main_window/version_dialog.h"

#include "core/app_settings.h"
#include "core/texts.h"
#include "ui/common/twips.h"
#include "ui/common/product_logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace talix {
namespace {

// The logo's box, converted to pixels per axis for this dialog's screen.
constexpr double kLogoWidthTwips = 2400.0;
constexpr double kLogoHeightTwips = 1200.0;

} // namespace

VersionDialog::VersionDialog(QWidget* parent)
    : QDialog(parent), m_logo(new QLabel(this)), m_company(new QLabel(this)), m_version(new QLabel(this)),
      m_ok(new QPushButton(this)) {
    setObjectName(QStringLiteral("versionDialog"));
    m_logo->setObjectName(QStringLiteral("productLogo"));
    m_company->setObjectName(QStringLiteral("companyNameLabel"));
    m_version->setObjectName(QStringLiteral("appVersionLabel"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    setWindowTitle(Texts::version());
    // Takes the icon of the parent's top-level window; without a parent the dialog keeps the
    // default icon.
    if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

    m_logo->setFixedSize(twipsToPx(kLogoWidthTwips, this), twipsToPx(kLogoHeightTwips, this, Qt::Vertical));
    // Starts hidden, so it stays unseen unless showProductLogo shows it.
    m_logo->hide();
    showProductLogo(m_logo);
    m_company->setText(Texts::companyName());
    m_version->setText(appTitle());
    m_ok->setText(Texts::ok());
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(m_version);
    texts->addWidget(m_company);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_logo);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace talix

/*
 * Builds the version dialog: a logo at a fixed twips size beside the application title and the
 * company name, with an OK button that accepts. The labels and the button are created in the
 * initializer list, then named, filled and placed in nested layouts. The fixed size constraint
 * makes the dialog's size follow its contents.
 */
#include "ui/operator/version_form.h"

#include "core/app_settings.h"
#include "core/lang_japanese.h"
#include "ui/display/twips.h"
#include "ui/operator/product_logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace talix {
namespace {

constexpr double kLogoWidthTwips = 2400.0;
constexpr double kLogoHeightTwips = 1200.0;

} // namespace

VersionForm::VersionForm(QWidget* parent)
    : QDialog(parent), logo_(new QLabel(this)), company_(new QLabel(this)), version_(new QLabel(this)),
      ok_(new QPushButton(this)) {
    setObjectName(QStringLiteral("VersionForm"));
    logo_->setObjectName(QStringLiteral("TALIXImage"));
    company_->setObjectName(QStringLiteral("CompanyNameLabel"));
    version_->setObjectName(QStringLiteral("AppVerLabel"));
    ok_->setObjectName(QStringLiteral("OKCommand"));
    const Class_LangageJapanese& lang = Lang();
    setWindowTitle(lang.LANG_0052());
    // Takes the icon of the parent's top-level window; without a parent the dialog keeps its
    // default icon.
    if (parent != nullptr) setWindowIcon(parent->window()->windowIcon());

    logo_->setFixedSize(static_cast<int>(std::lround(TwipsToPixels(kLogoWidthTwips, this))),
                        static_cast<int>(std::lround(TwipsToPixels(kLogoHeightTwips, this, Qt::Vertical))));
    // The logo label is hidden before ShowProductLogo is handed it, so it stays hidden unless that
    // call shows it.
    logo_->hide();
    ShowProductLogo(logo_);
    company_->setText(lang.CompanyName_KZT());
    version_->setText(AppTitle());
    ok_->setText(lang.LANG_OK());
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    // The stretches above and below centre the version and company texts vertically beside the
    // logo.
    auto* texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(version_);
    texts->addWidget(company_);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(logo_);
    top->addSpacing(12);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace talix

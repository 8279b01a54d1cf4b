#include "ui/display/control_operating_time_header.h"

#include "core/format.h"
#include "opetime/ope_time.h"
#include "ui/display/control_value_text.h"
#include "ui/display/twips.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

// Design geometry in twips.
constexpr double kHeadingHeight = 240;
constexpr double kFieldTop = 240;
constexpr double kTextBoxHeight = 300;
constexpr double kTextBoxWidth = 2400;
constexpr double kTextBoxStep = 2520; // left edges 0, 2520, 5040
constexpr double kThresholdWidth = 1200;
constexpr double kThresholdHeight = 270;
constexpr double kLabelOffset = 3000; // cumulative label's left edge, left of the threshold box
constexpr double kGap = 60;

int Px(const QWidget* w, double twips, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(TwipsToPixels(twips, w, axis)));
}

// Fixed captions of the form, not texts of the table.
const char16_t* const kHeadings[] = {u"機　種", u"型　式", u"備　考", u"閾　値"};

} // namespace

Control_OperatingTimeHeader::Control_OperatingTimeHeader(QWidget* parent) : QWidget(parent) {
    model_text_ = AddTextBox(QString::fromUtf16(kHeadings[0]), &Class_OpeTime::setModelName);
    type_text_ = AddTextBox(QString::fromUtf16(kHeadings[1]), &Class_OpeTime::setTypeName);
    channel_text_ = AddTextBox(QString::fromUtf16(kHeadings[2]), &Class_OpeTime::setChannelNumber);

    auto* thresholdHeading = new QLabel(QString::fromUtf16(kHeadings[3]), this);
    thresholdHeading->setAlignment(Qt::AlignCenter);
    headings_[heading_count_++] = thresholdHeading;
    threshold_ = new Control_ValueText(this);
    connect(threshold_, &Control_ValueText::ChangeValue, this,
            &Control_OperatingTimeHeader::ThresholdChanged);

    accumulation_ = new QLabel(QStringLiteral("--"), this);
    QFont font = accumulation_->font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(12);
    font.setUnderline(true);
    accumulation_->setFont(font);
    accumulation_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    SetFieldsEnabled(false); // nothing to edit until a model is attached
}

void Control_OperatingTimeHeader::SetFieldsEnabled(bool enabled) {
    for (QWidget* field : {static_cast<QWidget*>(model_text_), static_cast<QWidget*>(type_text_),
                           static_cast<QWidget*>(channel_text_), static_cast<QWidget*>(threshold_)})
        field->setEnabled(enabled);
}

QLineEdit* Control_OperatingTimeHeader::AddTextBox(const QString& heading,
                                                   void (Class_OpeTime::*store)(const QString&)) {
    auto* label = new QLabel(heading, this);
    label->setAlignment(Qt::AlignCenter);
    headings_[heading_count_++] = label;
    auto* box = new QLineEdit(this);
    box->setMaxLength(kMaxTextLength);
    // Only the operator's edits are stored: a longer text read from a file shows
    // cut to the box but stays whole in the model until it is edited.
    connect(box, &QLineEdit::textEdited, this, [this, store](const QString& text) {
        if (!model_) return;
        ((*model_).*store)(text);
        emit TextEdited();
    });
    return box;
}

void Control_OperatingTimeHeader::Bind(std::shared_ptr<Class_OpeTime> model) {
    model_ = std::move(model);
    SetFieldsEnabled(model_ != nullptr);
    Refresh();
}

void Control_OperatingTimeHeader::Refresh() {
    if (!model_) return;
    const auto fill = [](QLineEdit* box, const QString& text) {
        if (box->text() != text) box->setText(text);
    };
    fill(model_text_, model_->ModelName());
    fill(type_text_, model_->TypeName());
    fill(channel_text_, model_->ChannelNumber());
    threshold_->SetValue_(model_->Threshold());
    RefreshAccumulation();
}

void Control_OperatingTimeHeader::RefreshAccumulation() {
    if (!model_) return;
    accumulation_->setText(AccumulationText(model_->AccumulationOpeTime()));
    LayoutFields(); // a longer number needs more room
}

QString Control_OperatingTimeHeader::AccumulationText(double hours) {
    return QStringLiteral(" 累積稼働時間　") + FormatNumber(hours, u"0.0") + QStringLiteral("H ");
}

void Control_OperatingTimeHeader::resizeEvent(QResizeEvent*) {
    LayoutFields();
}

void Control_OperatingTimeHeader::LayoutFields() {
    const auto px = [this](double twips, Qt::Orientation axis = Qt::Horizontal) {
        return Px(this, twips, axis);
    };
    const int headingH = px(kHeadingHeight, Qt::Vertical);
    const int fieldTop = px(kFieldTop, Qt::Vertical);
    const int boxH = px(kTextBoxHeight, Qt::Vertical);
    const int gap = px(kGap);

    // The threshold box sits at the right edge, its heading centred above it.
    const int thresholdW = px(kThresholdWidth);
    const int thresholdLeft = std::max(0, width() - thresholdW);
    threshold_->setGeometry(thresholdLeft, fieldTop, thresholdW, px(kThresholdHeight, Qt::Vertical));
    headings_[3]->setGeometry(thresholdLeft, 0, thresholdW, headingH);

    // The cumulative label starts 3000 twips left of the threshold box. In a view
    // too narrow for that beside the text boxes it moves right, as far as its
    // text still fits before the threshold box, and the text boxes narrow to
    // the room left of it (they still take 14 characters).
    const int labelW = accumulation_->sizeHint().width();
    const int designLeft = thresholdLeft - px(kLabelOffset);
    const int boxesRight = px(kTextBoxStep * 2 + kTextBoxWidth);
    const int labelLeft = std::max(designLeft, std::min(boxesRight + gap, thresholdLeft - gap - labelW));
    // Tall enough for the 12 pt text and its underline.
    accumulation_->setGeometry(labelLeft, fieldTop, std::max(0, thresholdLeft - gap - labelLeft),
                               std::max(boxH, accumulation_->sizeHint().height()));

    const int boxGap = px(kTextBoxStep - kTextBoxWidth);
    const int step = std::clamp((labelLeft - gap + boxGap) / 3, 0, px(kTextBoxStep));
    const int boxW = std::max(0, step - boxGap);
    QLineEdit* boxes[] = {model_text_, type_text_, channel_text_};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setGeometry(step * i, fieldTop, boxW, boxH);
        headings_[i]->setGeometry(step * i, 0, boxW, headingH);
    }
}

} // namespace talix

#include "ui/operating_time/operating_time_header.h"
#include "core/texts.h"
#include "opetime/operating_time_text.h"

#include "core/format.h"
#include "opetime/operating_time.h"
#include "ui/common/twips.h"
#include "ui/operating_time/file_text_validator.h"
#include "ui/operating_time/value_box.h"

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

} // namespace

OperatingTimeHeader::OperatingTimeHeader(QWidget* parent) : QWidget(parent) {
    m_modelText = addTextBox(&OperatingTime::setModelName);
    m_typeText = addTextBox(&OperatingTime::setTypeName);
    m_channelText = addTextBox(&OperatingTime::setChannelNumber);

    auto* thresholdHeading = new QLabel(this);
    thresholdHeading->setAlignment(Qt::AlignCenter);
    m_headings[m_headingCount++] = thresholdHeading;
    m_threshold = new ValueBox(this);
    connect(m_threshold, &ValueBox::changeValue, this, &OperatingTimeHeader::thresholdChanged);

    m_accumulation = new QLabel(QStringLiteral("--"), this);
    QFont font = m_accumulation->font();
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(12);
    font.setUnderline(true);
    m_accumulation->setFont(font);
    m_accumulation->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    applyHeadings();
    setFieldsEnabled(false); // nothing to edit until a model is attached
}

void OperatingTimeHeader::applyHeadings() {
    const QString headings[] = {Texts::modelHeadingSpaced(), Texts::typeHeadingSpaced(),
                                Texts::remarksHeadingSpaced(), Texts::thresholdHeadingSpaced()};
    for (int i = 0; i < m_headingCount; ++i)
        m_headings[i]->setText(headings[i]);
}

void OperatingTimeHeader::setFieldsEnabled(bool enabled) {
    for (QWidget* field : {static_cast<QWidget*>(m_modelText), static_cast<QWidget*>(m_typeText),
                           static_cast<QWidget*>(m_channelText), static_cast<QWidget*>(m_threshold)})
        field->setEnabled(enabled);
}

QLineEdit* OperatingTimeHeader::addTextBox(void (OperatingTime::*store)(const QString&)) {
    auto* label = new QLabel(this);
    label->setAlignment(Qt::AlignCenter);
    m_headings[m_headingCount++] = label;
    auto* box = new QLineEdit(this);
    box->setMaxLength(kMaxTextLength);
    box->setValidator(new FileTextValidator(box));
    // Only the operator's edits are stored: a longer text read from a file shows
    // cut to the box but stays whole in the model until it is edited.
    connect(box, &QLineEdit::textEdited, this, [this, store](const QString& text) {
        if (!m_model) return;
        ((*m_model).*store)(text);
        emit textEdited();
    });
    return box;
}

void OperatingTimeHeader::bind(std::shared_ptr<OperatingTime> model) {
    m_model = std::move(model);
    setFieldsEnabled(m_model != nullptr);
    refresh();
}

void OperatingTimeHeader::refresh() {
    applyHeadings();
    if (!m_model) return;
    const auto fill = [](QLineEdit* box, const QString& text) {
        if (box->text() != text) box->setText(text);
    };
    fill(m_modelText, m_model->modelName());
    fill(m_typeText, m_model->typeName());
    fill(m_channelText, m_model->channelNumber());
    m_threshold->setValue(m_model->threshold());
    refreshAccumulation();
}

void OperatingTimeHeader::refreshAccumulation() {
    if (!m_model) return;
    m_accumulation->setText(accumulationText(m_model->accumulationOperatingTime()));
    layoutFields(); // a longer number needs more room
}

QString OperatingTimeHeader::accumulationText(double hours) {
    // The label and the hours parted by an ideographic space, a space either side.
    return QLatin1Char(' ') + Texts::cumulativeOperatingTime() + QChar(0x3000) + operatingHoursText(hours) +
           QLatin1Char(' ');
}

void OperatingTimeHeader::resizeEvent(QResizeEvent*) {
    layoutFields();
}

void OperatingTimeHeader::layoutFields() {
    const auto px = [this](double twips, Qt::Orientation axis = Qt::Horizontal) {
        return twipsToPx(twips, this, axis);
    };
    const int headingH = px(kHeadingHeight, Qt::Vertical);
    const int fieldTop = px(kFieldTop, Qt::Vertical);
    const int boxH = px(kTextBoxHeight, Qt::Vertical);
    const int gap = px(kGap);

    // The threshold box sits at the right edge, its heading centred above it.
    const int thresholdW = px(kThresholdWidth);
    const int thresholdLeft = std::max(0, width() - thresholdW);
    m_threshold->setGeometry(thresholdLeft, fieldTop, thresholdW, px(kThresholdHeight, Qt::Vertical));
    m_headings[3]->setGeometry(thresholdLeft, 0, thresholdW, headingH);

    // The cumulative label starts 3000 twips left of the threshold box. In a view
    // too narrow for that beside the text boxes it moves right, as far as its
    // text still fits before the threshold box, and the text boxes narrow to
    // the room left of it (they still take 14 characters).
    const int labelW = m_accumulation->sizeHint().width();
    const int designLeft = thresholdLeft - px(kLabelOffset);
    const int boxesRight = px(kTextBoxStep * 2 + kTextBoxWidth);
    const int labelLeft = std::max(designLeft, std::min(boxesRight + gap, thresholdLeft - gap - labelW));
    // Tall enough for the 12 pt text and its underline.
    m_accumulation->setGeometry(labelLeft, fieldTop, std::max(0, thresholdLeft - gap - labelLeft),
                                std::max(boxH, m_accumulation->sizeHint().height()));

    const int boxGap = px(kTextBoxStep - kTextBoxWidth);
    const int step = std::clamp((labelLeft - gap + boxGap) / 3, 0, px(kTextBoxStep));
    const int boxW = std::max(0, step - boxGap);
    QLineEdit* boxes[] = {m_modelText, m_typeText, m_channelText};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->setGeometry(step * i, fieldTop, boxW, boxH);
        m_headings[i]->setGeometry(step * i, 0, boxW, headingH);
    }
}

} // namespace talix

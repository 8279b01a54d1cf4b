/*
 * Paints the information panel: a bold heading and seven label and value rows. InformationOf
 * collects those texts from a data set and its hardware status, SetInformation stores them and
 * schedules a repaint, and paintEvent draws them at fixed twip positions converted to pixels.
 */
#include "ui/display/data_form_info_panel.h"

#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "model/hard_status.h"
#include "ui/display/twips.h"

#include <QPainter>

namespace talix {
namespace {

// Design positions in twips.
constexpr double kHeadingCentreX = 2000.0;
constexpr double kHeadingTop = 100.0;
// Labels end at 1900 twips and values start at 2100 twips, leaving a 200 twip gap between the two
// columns.
constexpr double kLabelRight = 1900.0;
constexpr double kValueLeft = 2100.0;
constexpr double kGroupGap = 100.0;
constexpr int kHeadingPoints = 12;
constexpr int kRowPoints = 10;

// An extra gap before rows 1, 2 and 6 groups them as (1), (2 to 5), (6, 7).
bool GapBefore(int row) {
    // Row 0 also gets the gap, which separates it from the heading.
    return row == 0 || row == 1 || row == 5;
}

} // namespace

DataFormInfoPanel::DataFormInfoPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MianControlPicture"));
    setAutoFillBackground(true);
}

DataFormInfoPanel::Information DataFormInfoPanel::InformationOf(const Class_AllData& data,
                                                                const QString& caption) {
    const Class_LangageJapanese& lang = Lang();
    const Class_HardStatus* status = data.HardStatus().get();
    Information info;
    // File data are headed by the window caption, and other data by the data form name.
    info.heading = data.DataFormType() == Class_AllData::kFile ? caption : data.GetDataFormName();
    // Without a hardware status, the rows that depend on it show empty values while keeping their
    // labels.
    info.rows = {{
        {lang.INFOMATION_RECOGNITION_NAME(),
         status != nullptr ? status->INFOMATION_RECOGNITION_NAME() : QString()},
        {lang.INFOMATION_REC_HEAD_DATE(), data.INFOMATION_REC_HEAD_DATE()},
        {lang.INFOMATION_REC_END_DATE(), data.INFOMATION_REC_END_DATE()},
        {lang.INFOMATION_REC_INTERVAL(), status != nullptr ? status->INFOMATION_REC_INTERVAL() : QString()},
        {lang.INFOMATION_REC_POINT(), data.INFOMATION_REC_POINT()},
        {lang.INFOMATION_NAME(), status != nullptr ? status->HARDSTAT_MODEL.HARDSTAT_NAME() : QString()},
        {lang.INFOMATION_VERSION(), status != nullptr ? status->INFOMATION_VERSION() : QString()},
    }};
    return info;
}

void DataFormInfoPanel::SetInformation(Information information) {
    information_ = std::move(information);
    update();
}

void DataFormInfoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto x = [this](double twips) { return TwipsToPixels(twips, this); };
    const auto y = [this](double twips) { return TwipsToPixels(twips, this, Qt::Vertical); };
    painter.setPen(Qt::black);

    QFont headingFont = font();
    headingFont.setPointSize(kHeadingPoints);
    headingFont.setBold(true);
    painter.setFont(headingFont);
    const QFontMetricsF headingMetrics(headingFont, this);
    double top = y(kHeadingTop);
    // Centred on 2000 twips. At 15 twips per pixel that is 133.3 px, so a 200 px wide heading
    // starts at 33.3 px.
    const double headingLeft =
        x(kHeadingCentreX) - headingMetrics.horizontalAdvance(information_.heading) / 2.0;
    // drawText takes a baseline, so the ascent is added to the row top.
    painter.drawText(QPointF(headingLeft, top + headingMetrics.ascent()), information_.heading);
    top += headingMetrics.height();

    QFont rowFont = font();
    rowFont.setPointSize(kRowPoints);
    rowFont.setBold(false);
    painter.setFont(rowFont);
    const QFontMetricsF rowMetrics(rowFont, this);
    for (int i = 0; i < kRowCount; ++i) {
        if (GapBefore(i)) top += y(kGroupGap);
        const Row& row = information_.rows[static_cast<std::size_t>(i)];
        const double baseline = top + rowMetrics.ascent();
        // Each label is right-aligned: it starts its own width left of the label edge.
        painter.drawText(QPointF(x(kLabelRight) - rowMetrics.horizontalAdvance(row.label), baseline),
                         row.label);
        painter.drawText(QPointF(x(kValueLeft), baseline), row.value);
        top += rowMetrics.height();
    }
}

} // namespace talix

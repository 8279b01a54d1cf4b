/*
 * Builds a heading and seven label and value rows from a data set and draws them at design
 * positions given in twips. The twips are converted to pixels on every paint, so the positions
 * follow the widget's DPI. informationOf produces the text, setInformation stores it and schedules
 * a repaint, and paintEvent only reads the stored copy, so each repaint shows the same text until
 * the next setInformation. placeHeading takes only metrics and sizes, so the heading's position
 * and cut can be computed apart from any painting.
 */
#include "ui/data_window/data_info_panel.h"

#include "core/texts.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "ui/common/twips.h"

#include <QPainter>

#include <algorithm>

namespace talix {
namespace {

// Design positions in twips.
constexpr double kHeadingCentreX = 2000.0;
constexpr double kHeadingTop = 100.0;
constexpr double kLabelRight = 1900.0;
constexpr double kValueLeft = 2100.0;
constexpr double kGroupGap = 100.0;
constexpr double kHeadingMargin = 100.0;
constexpr int kHeadingPoints = 12;
constexpr int kRowPoints = 10;

// An extra gap before rows 1, 2 and 6 groups them as (1), (2 to 5), (6, 7).
bool gapBefore(int row) {
    // The indices are zero-based: 0, 1 and 5 are rows 1, 2 and 6 of the comment above. The gap
    // before row 0 also sets the rows apart from the heading.
    return row == 0 || row == 1 || row == 5;
}

} // namespace

DataInfoPanel::DataInfoPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("informationPanel"));
    // Auto-filled, so the palette background is painted under the text that paintEvent draws.
    setAutoFillBackground(true);
}

DataInfoPanel::Information DataInfoPanel::informationOf(const DataSet& data, const QString& caption) {
    // The status may be absent. The four values taken from it are then left empty, while the times
    // and the count still come from the data set.
    const LoggerStatus* status = data.status().get();
    Information info;
    // Only data whose origin is kFile are headed by the caption; any other origin is headed by
    // originName.
    info.heading = data.origin() == DataSet::kFile ? caption : data.originName();
    // The order here is the drawing order that gapBefore groups: the name alone, then the two
    // times with the interval and the count, then the model and the firmware.
    info.rows = {{
        {Texts::recognitionNameLabel(), status != nullptr ? status->recognitionNameText() : QString()},
        {Texts::firstRecordTimeLabel(), data.firstRecordTimeText()},
        {Texts::lastRecordTimeLabel(), data.lastRecordTimeText()},
        {Texts::recordIntervalLabel(), status != nullptr ? status->recordIntervalText() : QString()},
        {Texts::recordCountLabel(), data.recordCountText()},
        {Texts::modelNameLabel(), status != nullptr ? status->model.modelName() : QString()},
        {Texts::firmwareVersionLabel(), status != nullptr ? status->firmwareVersionText() : QString()},
    }};
    return info;
}

DataInfoPanel::PlacedHeading DataInfoPanel::placeHeading(const QString& heading, const QFontMetricsF& metrics,
                                                         double centre, double margin, double panelWidth) {
    PlacedHeading placed;
    // The heading is centred by subtracting half its advance, then held at the margin. With a
    // centre of 133 and a margin of 7, a text 200 wide starts at 33. A text 300 wide would start
    // at -17, so it is moved to 7 instead.
    placed.left = std::max(margin, centre - metrics.horizontalAdvance(heading) / 2.0);
    placed.text =
        metrics.elidedText(heading, Qt::ElideRight, std::max(0.0, panelWidth - placed.left - margin));
    return placed;
}

void DataInfoPanel::setInformation(Information information) {
    m_information = std::move(information);
    update();
}

void DataInfoPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto x = [this](double twips) { return twipsToPixels(twips, this); };
    const auto y = [this](double twips) { return twipsToPixels(twips, this, Qt::Vertical); };
    painter.setPen(Qt::black);

    QFont headingFont = font();
    headingFont.setPointSize(kHeadingPoints);
    headingFont.setBold(true);
    painter.setFont(headingFont);
    // The metrics come from the same font that is set on the painter, so the measured width and
    // the cut match the drawn text.
    const QFontMetricsF headingMetrics(headingFont, this);
    double top = y(kHeadingTop);
    const PlacedHeading heading =
        placeHeading(m_information.heading, headingMetrics, x(kHeadingCentreX), x(kHeadingMargin), width());
    // drawText at a point places the baseline there, so the ascent is added to put the text's top
    // at top.
    painter.drawText(QPointF(heading.left, top + headingMetrics.ascent()), heading.text);
    top += headingMetrics.height();

    QFont rowFont = font();
    rowFont.setPointSize(kRowPoints);
    // Bold is cleared explicitly, since the widget font itself could be bold.
    rowFont.setBold(false);
    painter.setFont(rowFont);
    const QFontMetricsF rowMetrics(rowFont, this);
    for (int i = 0; i < kRowCount; ++i) {
        if (gapBefore(i)) top += y(kGroupGap);
        const Row& row = m_information.rows[static_cast<std::size_t>(i)];
        const double baseline = top + rowMetrics.ascent();
        // Each label is right-aligned to kLabelRight by starting at that x minus its own width.
        // Each value starts at kValueLeft, which leaves a 200-twip gutter between the two.
        painter.drawText(QPointF(x(kLabelRight) - rowMetrics.horizontalAdvance(row.label), baseline),
                         row.label);
        painter.drawText(QPointF(x(kValueLeft), baseline), row.value);
        top += rowMetrics.height();
    }
}

} // namespace talix

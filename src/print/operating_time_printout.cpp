// The operating-time printout: the threshold and the total hours below the
// information, then one row per day with its date, its 24-hour bar drawn as
// vectors into the cell, its hours and its remark.
#include "opetime/operating_time_text.h"
#include "print/printout.h"
#include "print/table_printout.h"

#include "core/format.h"
#include "core/texts.h"
#include "opetime/operating_time.h"

namespace talix {

namespace {

constexpr double kDateWidth = 30.0;
constexpr double kBarWidth = 90.0;
constexpr double kHoursWidth = 20.0;
constexpr double kRemarkWidth = 20.0;
constexpr int kBarColumn = 1;
constexpr double kBarInset = 1.0;       // mm inside the bar cell's rules
constexpr double kTwipsPerMm = 50.0;    // the bar's surface: 50 twips per millimetre of its cell
constexpr double kBarLabelPoints = 8.0; // the hour labels above the bar

std::vector<TablePrintout::Column> dayColumns() {
    return {{kDateWidth, Texts::dateHeading()},
            {kBarWidth, Texts::operatingStateTitle()},
            {kHoursWidth, Texts::operatingTime()},
            {kRemarkWidth, Texts::remarksName()}};
}

class OperatingTimePrintout : public TablePrintout {
public:
    OperatingTimePrintout(const OperatingTime& operatingTime, int first, int last, QStringList information)
        : TablePrintout(std::move(information), dayColumns(), last - first + 1, PageEnd::AtEdge),
          m_operatingTime(operatingTime), m_first(first), m_datePattern(Texts::operatingDatePattern()) {}

protected:
    double rowHeight(const PageGeometry& page) const override { return page.dayRowHeight(); }

    void printRow(int row, double top) override {
        const OperatingDay* day = m_operatingTime.oneDay(m_first + row);
        if (!day) return;
        printCell(0, top, formatDate(day->date(), m_datePattern));
        printBar(day->gData(), top);
        printCell(2, top, operatingHoursText(day->gData().hours()));
        printCell(3, top, day->ref());
    }

private:
    // The bar's surface is 50 × 90 twips wide and 50 × the row height high; it
    // fills the cell less 1 mm on every side.
    void printBar(const DayBar& bar, double top) {
        const double height = rowHeight(page());
        const QRectF cell = area(columnLeft(kBarColumn) + kBarInset, top + kBarInset,
                                 columnWidth(kBarColumn) - 2 * kBarInset, height - 2 * kBarInset);
        const QSizeF twip(cell.width() / (kTwipsPerMm * columnWidth(kBarColumn)),
                          cell.height() / (kTwipsPerMm * height));
        QPainter& p = painter();
        const QFont font = p.font();
        QFont labels = font;
        labels.setPointSizeF(kBarLabelPoints);
        p.setFont(labels);
        bar.draw(p, cell, twip);
        p.setFont(font);
    }

    const OperatingTime& m_operatingTime;
    int m_first;
    QString m_datePattern;
};

} // namespace

std::unique_ptr<Printout> makeOperatingTimePrintout(const DataSet&, const OperatingTime& operatingTime,
                                                    int first, int last, const QStringList& information) {
    // The threshold and the total hours the table's header shows, under the information.
    return std::make_unique<OperatingTimePrintout>(
        operatingTime, first, last,
        information + QStringList{operatingTotalsText(operatingTime.threshold(),
                                                      operatingTime.accumulationOperatingTime())});
}

} // namespace talix

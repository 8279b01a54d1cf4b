// The list printout: one row per point with its number, date and time, each
// channel's converted value and the remarks.
#include "print/printout.h"
#include "print/table_printout.h"

#include "core/format.h"
#include "core/texts.h"
#include "data/data_set.h"

namespace talix {

namespace {

// Column widths for the number, date and time, each channel, and remarks.
constexpr double kNumberWidth = 20.0;
constexpr double kTimeWidth = 45.0;
constexpr double kChannelWidth = 27.0;
constexpr double kRemarksWidth = 45.0;

// Builds the columns in the order printRow fills them; a data set with three channels gives six
// columns.
std::vector<TablePrintout::Column> listColumns(const DataSet& data) {
    std::vector<TablePrintout::Column> columns{{kNumberWidth, Texts::numberName()},
                                               {kTimeWidth, Texts::dateTimeName()}};
    for (int c = 1; c <= data.channelCount(); ++c)
        columns.push_back({kChannelWidth, data.channel(c).kind.title()});
    columns.push_back({kRemarksWidth, Texts::remarksName()});
    return columns;
}

class ListPrintout : public TablePrintout {
public:
    // The row count is last − first + 1: points 10..19 give 10 rows.
    ListPrintout(const DataSet& data, int first, int last, QStringList information)
        : TablePrintout(std::move(information), listColumns(data), last - first + 1, PageEnd::PastEdge),
          m_data(data), m_first(first), m_timePattern(Texts::dateTimePattern()),
          m_valuePattern(Texts::twoDecimalPattern()) {}

protected:
    // Each row is one line height of the page, text height × 1.3.
    double rowHeight(const PageGeometry& page) const override { return page.lineHeight(); }

    void printRow(int row, double top) override {
        // Table rows are 0-based, so row 0 prints point m_first.
        const int point = m_first + row;
        int column = 0;
        printCell(column++, top, QString::number(point));
        printCell(column++, top, formatDate(m_data.times.value(point), m_timePattern));
        for (int c = 1; c <= m_data.channelCount(); ++c)
            printCell(column++, top,
                      shownNumberText(m_data.channel(c).convertedValue(point), m_valuePattern));
        // After the channel loop, column is the index of the remarks column.
        printCell(column, top, m_data.reference(point));
    }

private:
    const DataSet& m_data;
    int m_first;
    QString m_timePattern;
    QString m_valuePattern;
};

} // namespace

// The printout keeps a reference to data, so data must outlive it.
std::unique_ptr<Printout> makeListPrintout(const DataSet& data, int first, int last,
                                           const QStringList& information) {
    return std::make_unique<ListPrintout>(data, first, last, information);
}

} // namespace talix

/*
 * Lays out a ruled table over the printout's pages. printStart prints the heading, and each
 * printPart prints up to kRowsPerPart rows through the subclass's printRow. closeRow draws each
 * row's vertical rules and the rule under it, then advances the position. Column positions are
 * summed from the widths each time they are needed.
 */
#include "print/table_printout.h"

#include "print/cell_text.h"

#include <numeric>

namespace talix {

namespace {

constexpr double kCellPadding = 1.0; // mm between a column's left rule and its text

} // namespace

// A negative row count is taken as zero, so the first printPart returns false at once and only the
// heading is printed.
TablePrintout::TablePrintout(QStringList information, std::vector<Column> columns, int rowCount,
                             PageEnd pageEnd)
    : Printout(std::move(information)), m_columns(std::move(columns)), m_rowCount(std::max(0, rowCount)),
      m_pageEnd(pageEnd) {}

int TablePrintout::estimatedPages(const PageGeometry& page) const {
    // Example: 50 rows and 3 information lines are estimated as 53 rows of this height.
    return page.estimatedPages(m_rowCount + static_cast<int>(information().size()), rowHeight(page));
}

double TablePrintout::columnLeft(int column) const {
    double left = page().left();
    for (int c = 0; c < column; ++c)
        left += columnWidth(c);
    return left;
}

void TablePrintout::printCell(int column, double top, const QString& text) {
    const QString shown = cellText(text, columnWidth(column) - kCellPadding,
                                   [this](const QString& part) { return textWidth(part); });
    // The text is centred vertically in the row: a 6 mm row with 4 mm text starts the text 1 mm
    // below the row's top.
    drawText(columnLeft(column) + kCellPadding, top + (rowHeight(page()) - page().textHeight) / 2.0, shown);
}

void TablePrintout::printStart() {
    m_next = 0;
    printHeading();
}

bool TablePrintout::printPart() {
    const double height = rowHeight(page());
    const int end = std::min(m_rowCount, m_next + kRowsPerPart);
    for (; m_next < end; ++m_next) {
        const double reach = position() + height;
        // The two modes differ only for a row that would end exactly on the bottom edge. PastEdge
        // still prints it on this page, and AtEdge moves it to the next.
        const bool full =
            m_pageEnd == PageEnd::PastEdge ? reach > page().bottomEdge() : reach >= page().bottomEdge();
        if (full) {
            newPage();
            printHeading();
        }
        printRow(m_next, position());
        closeRow();
    }
    return m_next < m_rowCount;
}

void TablePrintout::printHeading() {
    drawRule();
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
        printCell(c, position(), m_columns[static_cast<std::size_t>(c)].heading);
    closeRow();
}

void TablePrintout::closeRow() {
    const double top = position();
    const double bottom = top + rowHeight(page());
    double x = page().left();
    drawLine(x, top, x, bottom);
    for (const Column& column : m_columns) {
        x += column.width;
        drawLine(x, top, x, bottom);
    }
    moveDown(bottom - top);
    drawRule();
}

void TablePrintout::drawRule() {
    const double width = std::accumulate(m_columns.begin(), m_columns.end(), 0.0,
                                         [](double sum, const Column& c) { return sum + c.width; });
    drawLine(page().left(), position(), page().left() + width, position());
}

} // namespace talix

#pragma once
// The ruled table shared by the list and the operating-time printouts: below
// the information a rule and the heading row, then one row after another, each
// with its vertical rules and a rule below; a row that would not fit starts a
// new page with the heading again. Cell texts start 1 mm right of the column's
// left rule, are cut at its right end and sit in the middle of the row.
#include "print/printout.h"

#include <QString>

#include <vector>

namespace talix {

class TablePrintout : public Printout {
public:
    struct Column {
        double width = 0.0; // mm
        QString heading;
    };
    // Where a page ends: before a row that would reach below the bottom edge
    // (PastEdge) or would reach it or below (AtEdge).
    enum class PageEnd { PastEdge, AtEdge };

    // Rows are counted with the information lines, each as one row.
    int estimatedPages(const PageGeometry& page) const override;

    // Rows printed by one printNext.
    static constexpr int kRowsPerPart = 200;

protected:
    TablePrintout(QStringList information, std::vector<Column> columns, int rowCount, PageEnd pageEnd);

    virtual double rowHeight(const PageGeometry& page) const = 0;
    // Prints the cells of row 0..rowCount-1 of the table, the row's top at `top`.
    virtual void printRow(int row, double top) = 0;

    double columnLeft(int column) const;
    double columnWidth(int column) const { return m_columns[static_cast<std::size_t>(column)].width; }
    // The text, cut to the column, in a row whose top is at `top`.
    void printCell(int column, double top, const QString& text);

private:
    void printStart() override;
    bool printPart() override;
    void printHeading();
    // The vertical rules of the row at the current position, then one row
    // down and the rule below it.
    void closeRow();
    void drawRule();

    std::vector<Column> m_columns;
    int m_rowCount = 0;
    PageEnd m_pageEnd;
    int m_next = 0; // the next row to print
};

} // namespace talix

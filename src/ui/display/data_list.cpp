/*
 * Shows one data set as a read-only QTableView over a DataListModel, with single-row selection,
 * fixed row heights and column widths given in twips. Clicking the number heading reverses the
 * model's order; other headings do nothing. SetData hands the set to the model and then sets the
 * widths again, reading the column count from the model after it holds the new set.
 */
#include "ui/display/data_list.h"

#include "data/all_data.h"
#include "ui/display/data_list_model.h"
#include "ui/display/twips.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace talix {
namespace {

// Column widths in twips; any column not named below is a channel column.
constexpr double kNumberWidthTwips = 1000.0;
constexpr double kDateWidthTwips = 2000.0;
constexpr double kChannelWidthTwips = 1000.0;
constexpr double kRemarksWidthTwips = 2000.0;

// The sort marks of the number heading: a small grey triangle, point up for
// ascending order, point down for descending.
QIcon SortMark(Qt::SortOrder order) {
    // A 12×12 transparent pixmap; the triangle corners are pixel coordinates inside it.
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 96, 96));
    const QPolygonF up{{6.0, 2.0}, {11.0, 10.0}, {1.0, 10.0}};
    const QPolygonF down{{1.0, 2.0}, {11.0, 2.0}, {6.0, 10.0}};
    painter.drawPolygon(order == Qt::AscendingOrder ? up : down);
    return QIcon(picture);
}

} // namespace

Control_DataList::Control_DataList(QWidget* parent)
    : QWidget(parent), model_(new DataListModel(this)), view_(new QTableView(this)) {
    view_->setObjectName(QStringLiteral("DataListView"));
    // Both marks are drawn once and handed to the model.
    model_->SetSortMarks(SortMark(Qt::AscendingOrder), SortMark(Qt::DescendingOrder));
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setShowGrid(true);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    // The selection stays visible when the list loses the focus.
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    view_->setPalette(palette);
    // Fixed row heights: a million rows cost nothing until they are painted.
    QHeaderView* rows = view_->verticalHeader();
    rows->setVisible(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // A row is one font line plus 4 pixels.
    rows->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    QHeaderView* headings = view_->horizontalHeader();
    headings->setSectionsClickable(true);
    headings->setHighlightSections(false);
    // Qt's own sort indicator stays hidden; the order is shown by the model's marks instead.
    headings->setSortIndicatorShown(false);
    headings->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headings->setStretchLastSection(false);
    connect(headings, &QHeaderView::sectionClicked, this, &Control_DataList::HeadingClicked);

    auto* layout = new QVBoxLayout(this); // the list fills the control
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void Control_DataList::SetData(const Class_AllData* data) {
    model_->SetData(data);
    ApplyColumnWidths();
}

int Control_DataList::DataSettingProgressRatio() const {
    return model_->DataSettingProgressRatio();
}

void Control_DataList::HeadingClicked(int section) {
    // Only the number heading reacts; clicking it again flips the order back.
    if (section == DataListModel::kNumberColumn) model_->ReverseOrder();
}

int Control_DataList::TimeTextWidth() const {
    constexpr int kCellPadding = 12; // the text margins of a cell and the grid line
    // Measured with a time pattern made only of digits, plus the cell padding.
    return view_->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + kCellPadding;
}

void Control_DataList::ApplyColumnWidths() {
    const auto pixels = [this](double twips) {
        return static_cast<int>(std::lround(TwipsToPixels(twips, this)));
    };
    const int columns = model_->columnCount();
    for (int column = 0; column < columns; ++column) {
        double twips = kChannelWidthTwips;
        if (column == DataListModel::kNumberColumn) twips = kNumberWidthTwips;
        if (column == DataListModel::kDateColumn) twips = kDateWidthTwips;
        // The remarks check comes last, so it decides the width of whichever column the model
        // reports as remarks.
        if (column == model_->RemarksColumn()) twips = kRemarksWidthTwips;
        int width = pixels(twips);
        // The time must not be cut short where the font is wider than designed.
        if (column == DataListModel::kDateColumn) width = std::max(width, TimeTextWidth());
        view_->setColumnWidth(column, width);
    }
}

} // namespace talix

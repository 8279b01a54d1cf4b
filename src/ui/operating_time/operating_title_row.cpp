/*
 * Builds the heading row from four text cells, each grey with white text. refreshTexts fills their
 * texts from Texts. resizeEvent places each cell in the column rectangle that OpeTimeRowColumns
 * computes for the row's current size. paintEvent fills the row white and draws the row frame
 * beneath the cells.
 */
#include "ui/operating_time/operating_title_row.h"

#include "core/texts.h"
#include "ui/operating_time/operating_day_columns.h"
#include "ui/operating_time/operating_text_cell.h"

#include <QPainter>

namespace talix {

namespace {

const QColor kHeadingBack(128, 128, 128);

} // namespace

OperatingTitleRow::OperatingTitleRow(QWidget* parent)
    : QWidget(parent), m_date(new OperatingTextCell(this)), m_state(new OperatingTextCell(this)),
      m_time(new OperatingTextCell(this)), m_ref(new OperatingTextCell(this)) {
    for (OperatingTextCell* cell : {m_date, m_state, m_time, m_ref}) {
        cell->setBackColor(kHeadingBack);
        cell->setForeColor(Qt::white);
    }
    // Texts are set once here so the row has headings before any layout; the view calls
    // refreshTexts again on each layout and on a language change.
    refreshTexts();
}

void OperatingTitleRow::refreshTexts() {
    m_date->setDisplayText(Texts::dateHeading());
    m_state->setDisplayText(Texts::operatingStateTitle());
    m_time->setDisplayText(Texts::operatingTime());
    m_ref->setDisplayText(Texts::remarksName());
}

QString OperatingTitleRow::dateText() const {
    return m_date->displayText();
}
QString OperatingTitleRow::stateText() const {
    return m_state->displayText();
}
QString OperatingTitleRow::timeText() const {
    return m_time->displayText();
}
QString OperatingTitleRow::refText() const {
    return m_ref->displayText();
}

void OperatingTitleRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawOperatingTimeRowFrame(painter, *this);
}

// The cells are placed only here, so the headings line up with the columns OpeTimeRowColumns::of
// gives for this row's width.
void OperatingTitleRow::resizeEvent(QResizeEvent*) {
    const OpeTimeRowColumns columns = OpeTimeRowColumns::of(*this);
    m_date->setGeometry(columns.date);
    // The state heading sits over the bar column.
    m_state->setGeometry(columns.bar);
    m_time->setGeometry(columns.hours);
    m_ref->setGeometry(columns.remark);
}

} // namespace talix

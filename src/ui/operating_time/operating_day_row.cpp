/*
 * A day row owning two text cells, a bar and a remark editor. setOneDayData fills them from a day
 * or blanks them, and resizeEvent places them in the shared columns. paintEvent draws the white
 * background and the frame behind them. Remark edits are passed on as refChange.
 */
#include "ui/operating_time/operating_day_row.h"
#include "opetime/operating_time_text.h"

#include "core/format.h"
#include "core/texts.h"
#include "opetime/operating_day.h"
#include "ui/operating_time/operating_day_bar.h"
#include "ui/operating_time/operating_day_columns.h"
#include "ui/operating_time/operating_text_cell.h"
#include "ui/operating_time/remark_editor.h"

#include <QPainter>

namespace talix {

OperatingDayRow::OperatingDayRow(QWidget* parent)
    : QWidget(parent), m_date(new OperatingTextCell(this)), m_bar(new OperatingDayBar(this)),
      m_hours(new OperatingTextCell(this)), m_ref(new RemarkEditor(this)) {
    connect(m_ref, &RemarkEditor::change, this, &OperatingDayRow::refChange);
    // A new row starts disabled, with its parts hidden until a day is set.
    setAllControlEnabled(false);
}

void OperatingDayRow::setOneDayData(const OperatingDay* day) {
    // Enabling is set before filling, for a null day too.
    setAllControlEnabled(day != nullptr);
    if (!day) {
        // A null day clears every part, so no earlier day's text or bar is kept behind the hidden
        // widgets.
        m_bar->build({});
        m_date->setDisplayText({});
        m_hours->setDisplayText({});
        m_ref->setText({});
        return;
    }
    m_bar->build(day->gData());
    m_date->setDisplayText(formatDate(day->date(), Texts::operatingDatePattern()));
    // The hours come from the bar's segments, the same data the bar cell draws.
    m_hours->setDisplayText(operatingHoursText(day->gData().hours()));
    m_ref->setText(day->ref());
}

void OperatingDayRow::setAllControlEnabled(bool enabled) {
    setEnabled(enabled);
    for (QWidget* part : {static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_bar),
                          static_cast<QWidget*>(m_hours), static_cast<QWidget*>(m_ref)})
        part->setVisible(enabled);
}

QString OperatingDayRow::dateText() const {
    return m_date->displayText();
}

QString OperatingDayRow::hoursText() const {
    return m_hours->displayText();
}

void OperatingDayRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawOperatingTimeRowFrame(painter, *this);
}

void OperatingDayRow::resizeEvent(QResizeEvent*) {
    // The columns are recomputed from the current size on each resize.
    const OpeTimeRowColumns columns = OpeTimeRowColumns::of(*this);
    m_date->setGeometry(columns.date);
    m_bar->setGeometry(columns.bar);
    m_hours->setGeometry(columns.hours);
    m_ref->setGeometry(columns.remark);
}

} // namespace talix

/*
 * Shows one day of the operating-time table as four child widgets: date text, bar, hours text and
 * remark field. SetOneDayData fills them from a day, or clears them and disables the row.
 * resizeEvent places them in the shared columns, and paintEvent paints white with the frame. Edits
 * of the remark field are passed on as this row's RefChange signal.
 */
#include "ui/display/ope_time_row.h"

#include "core/format.h"
#include "opetime/ope_time_one_day.h"
#include "ui/display/ope_time_row_bar.h"
#include "ui/display/ope_time_row_columns.h"
#include "ui/display/ope_time_row_ref.h"
#include "ui/display/ope_time_row_text_cell.h"

#include <QPainter>

namespace talix {

Control_OneDayOpeTime::Control_OneDayOpeTime(QWidget* parent)
    : QWidget(parent), date_(new Control_OneDayOpeTextDisp(this)), bar_(new Control_OneDayOpeGraph(this)),
      hours_(new Control_OneDayOpeTextDisp(this)), ref_(new Control_OneDayOpeRef(this)) {
    // Signal to signal: the remark field's change is re-emitted unchanged by the row.
    connect(ref_, &Control_OneDayOpeRef::Change, this, &Control_OneDayOpeTime::RefChange);
    // A new row starts disabled with its parts hidden until a day is given.
    setAllControlEnabled(false);
}

void Control_OneDayOpeTime::SetOneDayData(const Class_OpeTimeOneDay* day) {
    setAllControlEnabled(day != nullptr);
    if (!day) {
        bar_->SetGData({});
        date_->SetDispText({});
        hours_->SetDispText({});
        ref_->setText({});
        return;
    }
    bar_->SetGData(day->G_Data());
    // The date form is fixed, not a text of the table.
    date_->SetDispText(FormatDate(day->date_(), u"yyyy年mm月dd日"));
    // The hours get one decimal place and a trailing H.
    hours_->SetDispText(FormatNumber(day->G_Data().GetOpeTime(), u"0.0") + QLatin1Char('H'));
    ref_->setText(day->Ref());
}

void Control_OneDayOpeTime::setAllControlEnabled(bool enabled) {
    setEnabled(enabled);
    // The casts give the initializer list one element type.
    for (QWidget* part : {static_cast<QWidget*>(date_), static_cast<QWidget*>(bar_),
                          static_cast<QWidget*>(hours_), static_cast<QWidget*>(ref_)})
        part->setVisible(enabled);
}

QString Control_OneDayOpeTime::DateText() const {
    return date_->DispText();
}

QString Control_OneDayOpeTime::HoursText() const {
    return hours_->DispText();
}

void Control_OneDayOpeTime::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    DrawOpeTimeRowFrame(painter, *this);
}

void Control_OneDayOpeTime::resizeEvent(QResizeEvent*) {
    const OpeTimeRowColumns columns = OpeTimeRowColumns::Of(*this);
    date_->setGeometry(columns.date);
    bar_->setGeometry(columns.bar);
    hours_->setGeometry(columns.hours);
    ref_->setGeometry(columns.remark);
}

} // namespace talix

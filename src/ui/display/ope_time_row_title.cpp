/*
 * The heading row of the operating-time table. It owns four text cells that get their colours once
 * and their captions from Lang() through RefreshTexts. On each resize the cells are placed on the
 * columns that OpeTimeRowColumns computes from the row's size. The row paints only a white fill
 * and the shared row frame, and the cells draw over it. RefreshTexts can be called again at any
 * time to pick up changed heading texts.
 */
#include "ui/display/ope_time_row_title.h"

#include "core/lang_japanese.h"
#include "ui/display/ope_time_row_columns.h"
#include "ui/display/ope_time_row_text_cell.h"

#include <QPainter>

namespace talix {

namespace {

// The grey background shared by all four heading cells.
const QColor kHeadingBack(128, 128, 128);

} // namespace

Control_Title::Control_Title(QWidget* parent)
    : QWidget(parent), date_(new Control_OneDayOpeTextDisp(this)),
      state_(new Control_OneDayOpeTextDisp(this)), time_(new Control_OneDayOpeTextDisp(this)),
      ref_(new Control_OneDayOpeTextDisp(this)) {
    for (Control_OneDayOpeTextDisp* cell : {date_, state_, time_, ref_}) {
        cell->SetBackColor(kHeadingBack);
        cell->SetForeColor(Qt::white);
    }
    // Called here so the headings carry their texts from construction on, before any refresh.
    RefreshTexts();
}

void Control_Title::RefreshTexts() {
    // The heading texts are read anew on each call, so a later RefreshTexts shows the current
    // settings.
    const auto& t = Lang();
    date_->SetDispText(t.LANG_OPE_DATE());
    state_->SetDispText(t.LANG_OPE_STATE());
    time_->SetDispText(t.LANG_OPE_TIME());
    ref_->SetDispText(t.Lang_REMARKS_NAME());
}

QString Control_Title::DateText() const {
    return date_->DispText();
}
QString Control_Title::StateText() const {
    return state_->DispText();
}
QString Control_Title::TimeText() const {
    return time_->DispText();
}
QString Control_Title::RefText() const {
    return ref_->DispText();
}

void Control_Title::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The white fill comes first so the frame is drawn over a clean background under the child
    // cells.
    DrawOpeTimeRowFrame(painter, *this);
}

void Control_Title::resizeEvent(QResizeEvent*) {
    // The columns come from this row's current size, which keeps the headings aligned with the day
    // rows that use the same computation. The state cell goes in the bar column.
    const OpeTimeRowColumns columns = OpeTimeRowColumns::Of(*this);
    date_->setGeometry(columns.date);
    state_->setGeometry(columns.bar);
    time_->setGeometry(columns.hours);
    ref_->setGeometry(columns.remark);
}

} // namespace talix

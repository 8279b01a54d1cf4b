#pragma once
// One calendar day of the operating-time table: its date, its segments and the
// operator's remark.
#include "opetime/ope_time_g_data.h"

#include <QString>

namespace talix {

class Class_OpeTimeOneDay {
public:
    // The day at 00:00 (day number).
    double date_() const { return date_number_; }
    void setDate_(double day) { date_number_ = day; }
    // 00:00 of the next day.
    double Date_End() const { return date_number_ + 1.0; }

    Class_OpeTime_G_Data& G_Data() { return g_data_; }
    const Class_OpeTime_G_Data& G_Data() const { return g_data_; }

    // The remark; commas are removed on assignment.
    const QString& Ref() const { return ref_; }
    void setRef(const QString& text);

private:
    double date_number_ = 0.0;
    Class_OpeTime_G_Data g_data_;
    QString ref_;
};

} // namespace talix

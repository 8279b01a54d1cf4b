#pragma once
// One calendar day of the operating-time table: its date, its segments and the
// operator's remark.
#include "opetime/day_bar.h"

#include <QString>

namespace talix {

class OperatingDay {
public:
    // The day at 00:00 (day number).
    double date() const { return m_dateNumber; }
    void setDate(double day) { m_dateNumber = day; }
    // 00:00 of the next day.
    double dateEnd() const { return m_dateNumber + 1.0; }

    DayBar& gData() { return m_gData; }
    const DayBar& gData() const { return m_gData; }

    // The remark; commas are removed on assignment.
    const QString& ref() const { return m_ref; }
    void setRef(const QString& text);

private:
    double m_dateNumber = 0.0;
    DayBar m_gData;
    QString m_ref;
};

} // namespace talix

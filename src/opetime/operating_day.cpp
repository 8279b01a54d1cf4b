/*
 * Stores a day's remark with its commas stripped by withoutCommas.
 */
#include "opetime/operating_day.h"

#include "opetime/operating_time_text.h"

namespace talix {

void OperatingDay::setRef(const QString& text) {
    m_ref = withoutCommas(text);
}

} // namespace talix

/*
 * Stores a day's remark with its commas removed.
 */
#include "opetime/ope_time_one_day.h"

#include "opetime/ope_time_text.h"

namespace talix {

void Class_OpeTimeOneDay::setRef(const QString& text) {
    ref_ = WithoutCommas(text);
}

} // namespace talix

#include "ui/operating_time/file_text_validator.h"

#include "core/cp932_codec.h"

namespace talix {

QValidator::State FileTextValidator::validate(QString& input, int& pos) const {
    for (qsizetype i = input.indexOf(QLatin1Char(',')); i >= 0; i = input.indexOf(QLatin1Char(','), i)) {
        input.remove(i, 1);
        if (i < pos) --pos;
    }
    return firstUnwritable(input) ? Invalid : Acceptable;
}

void FileTextValidator::fixup(QString& input) const {
    input.remove(QLatin1Char(','));
}

} // namespace talix

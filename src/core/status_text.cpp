#include "core/status_text.h"

#include "core/lang_japanese.h"

#include <iterator>

namespace talix {

namespace {

using TextMember = QString (Class_LangageJapanese::*)() const;

// Indexed by status code.
constexpr TextMember kStatusTexts[] = {
    &Class_LangageJapanese::Lang_SECOND,                           // 0
    &Class_LangageJapanese::Lang_MINUTE,                           // 1
    &Class_LangageJapanese::Lang_ON,                               // 2
    &Class_LangageJapanese::Lang_OFF,                              // 3
    &Class_LangageJapanese::Lang_REC_STOP,                         // 4
    &Class_LangageJapanese::Lang_RECODING,                         // 5
    &Class_LangageJapanese::Lang_TEMP_STOP,                        // 6
    &Class_LangageJapanese::Lang_NO_RESERVING,                     // 7
    &Class_LangageJapanese::Lang_RESERVING,                        // 8
    &Class_LangageJapanese::Lang_NORMALITY,                        // 9
    &Class_LangageJapanese::Lang_VOLTAGE_DECREASE,                 // 10
    &Class_LangageJapanese::Lang_ABNORMALITY_NONE,                 // 11
    &Class_LangageJapanese::Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE, // 12
    &Class_LangageJapanese::Lang_ONE_TIME,                         // 13
    &Class_LangageJapanese::Lang_LOOP,                             // 14
    &Class_LangageJapanese::Lang_UNDOWNLOAD,                       // 15
    &Class_LangageJapanese::Lang_DOWNLOADED,                       // 16
    &Class_LangageJapanese::Lang_POINT,                            // 17
    &Class_LangageJapanese::Lang_ms,                               // 18
};

} // namespace

QString StatusText(std::optional<int> code) {
    if (!code) return Lang().Lang_Empty_();
    if (*code < 0 || *code >= std::ssize(kStatusTexts)) return {};
    return (Lang().*kStatusTexts[*code])();
}

} // namespace talix

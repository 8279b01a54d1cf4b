/*
 * Defines the Japanese texts of Class_LangageJapanese from the single list in lang_texts.inc,
 * which is included twice. The first time, the three macros turn each entry into a member
 * function; the second time, they turn it into a table row of name and member pointer. Text finds
 * a key's row by name and calls its member, Keys lists the names in list order, and Lang hands out
 * one shared instance.
 */
#include "core/lang_japanese.h"

#include "core/app_settings.h"

#include <iterator>
#include <string_view>

namespace talix {

#define TALIX_TEXT(key, text)                                                                                \
    QString Class_LangageJapanese::key() const {                                                             \
        return QStringLiteral(text);                                                                         \
    }
// The product name is fetched on each call, so the text follows ProductName_TALIX's current
// result.
#define TALIX_TEXT_AFTER_PRODUCT(key, tail)                                                                  \
    QString Class_LangageJapanese::key() const {                                                             \
        return ProductName_TALIX() + QStringLiteral(tail);                                                   \
    }
// Any nonzero GetDispMode gives the machine text; zero gives the engine text.
#define TALIX_TEXT_BY_DISPMODE(key, engine, machine)                                                         \
    QString Class_LangageJapanese::key() const {                                                             \
        return GetDispMode() != 0 ? QStringLiteral(machine) : QStringLiteral(engine);                        \
    }
#include "core/lang_texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE

namespace {

struct KeyEntry {
    std::string_view name;
    QString (Class_LangageJapanese::*text)() const;
};

// #key spells each name as the member's own identifier, so every row matches its function.
constexpr KeyEntry kKeyEntries[] = {
#define TALIX_TEXT(key, text) {#key, &Class_LangageJapanese::key},
#define TALIX_TEXT_AFTER_PRODUCT(key, tail) {#key, &Class_LangageJapanese::key},
#define TALIX_TEXT_BY_DISPMODE(key, engine, machine) {#key, &Class_LangageJapanese::key},
#include "core/lang_texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE
};

QLatin1StringView NameOf(const KeyEntry& entry) {
    return QLatin1StringView(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
}

} // namespace

QString Class_LangageJapanese::Text(QStringView key) const {
    for (const KeyEntry& entry : kKeyEntries) {
        // The search is linear and needs an exact, case-sensitive match; the lengths are compared
        // first. An unknown key gives an empty QString.
        if (std::ssize(entry.name) == key.size() && key.compare(NameOf(entry)) == 0)
            return (this->*entry.text)();
    }
    return {};
}

QStringList Class_LangageJapanese::Keys() {
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(std::size(kKeyEntries)));
    for (const KeyEntry& entry : kKeyEntries)
        keys.append(NameOf(entry));
    return keys;
}

const Class_LangageJapanese& Lang() {
    // The function-local static is built once, on the first call, and its initialization is
    // thread-safe by the language rules.
    static const Class_LangageJapanese table;
    return table;
}

} // namespace talix

/*
 * Defines every text function by expanding texts.inc twice: once into bodies that pick the
 * Japanese or English wording, and once into a name-to-function table that byName and names
 * search. The wording comes from a process-wide value, overridden per thread by any open
 * WordingScope.
 */
#include "core/texts.h"

#include "core/app_settings.h"

#include <QtGlobal>

#include <atomic>
#include <iterator>
#include <string_view>

namespace talix {

namespace {

// Atomic, so one thread may set it while others read it.
std::atomic<Wording> processWording{Wording::Japanese};
// Empty while no WordingScope is open on this thread.
thread_local std::optional<Wording> scopeWording;

} // namespace

namespace Texts {

Wording currentWording() {
    return scopeWording.value_or(processWording.load(std::memory_order_relaxed));
}

void setWording(Wording wording) {
    processWording.store(wording, std::memory_order_relaxed);
}

// Keeps the outer value so scopes nest: an English scope inside a Japanese one restores Japanese
// when it ends, and the outermost restores empty, which falls back to the process wording.
WordingScope::WordingScope(Wording wording) : m_outer(scopeWording) {
    scopeWording = wording;
}

WordingScope::~WordingScope() {
    scopeWording = m_outer;
}

#define TALIX_TEXT(name, japanese, english)                                                                  \
    QString name(Wording wording) {                                                                          \
        return wording == Wording::English ? QStringLiteral(english) : QStringLiteral(japanese);             \
    }
#define TALIX_TEXT_AFTER_PRODUCT(name, japanese, english)                                                    \
    QString name(Wording wording) {                                                                          \
        return productName(wording) +                                                                        \
               (wording == Wording::English ? QStringLiteral(english) : QStringLiteral(japanese));           \
    }
// displayMode() is read on every call, so a changed DispMode shows at the next read: nonzero picks
// the machine texts.
#define TALIX_TEXT_BY_DISPMODE(name, engine, machine, engineEnglish, machineEnglish)                         \
    QString name(Wording wording) {                                                                          \
        const bool machineText = displayMode() != 0;                                                         \
        if (wording == Wording::English)                                                                     \
            return machineText ? QStringLiteral(machineEnglish) : QStringLiteral(engineEnglish);             \
        return machineText ? QStringLiteral(machine) : QStringLiteral(engine);                               \
    }
#include "core/texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE

namespace {

struct NamedText {
    std::string_view name;
    QString (*text)(Wording);
};

// #name turns each identifier into its string, so every key equals its function's name.
constexpr NamedText kNamedTexts[] = {
#define TALIX_TEXT(name, japanese, english) {#name, &name},
#define TALIX_TEXT_AFTER_PRODUCT(name, japanese, english) {#name, &name},
#define TALIX_TEXT_BY_DISPMODE(name, engine, machine, engineEnglish, machineEnglish) {#name, &name},
#include "core/texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE
};

QLatin1StringView nameOf(const NamedText& entry) {
    return QLatin1StringView(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
}

} // namespace

QString byName(QStringView name, Wording wording) {
    for (const NamedText& entry : kNamedTexts) {
        // The size check skips most entries cheaply; the first entry with the exact,
        // case-sensitive name wins.
        if (std::ssize(entry.name) == name.size() && name.compare(nameOf(entry)) == 0)
            return entry.text(wording);
    }
    return {};
}

QStringList names() {
    QStringList list;
    list.reserve(static_cast<qsizetype>(std::size(kNamedTexts)));
    for (const NamedText& entry : kNamedTexts)
        list.append(nameOf(entry));
    return list;
}

} // namespace Texts

std::optional<Wording> wordingFromCode(QStringView code) {
    if (code == u"ja") return Wording::Japanese;
    if (code == u"en") return Wording::English;
    return std::nullopt;
}

// Any wording other than English gives "ja".
QString wordingCode(Wording wording) {
    return wording == Wording::English ? QStringLiteral("en") : QStringLiteral("ja");
}

std::optional<Wording> wordingOfLocaleName(QStringView localeName) {
    if (localeName.isEmpty()) return std::nullopt;
    // "ja", "ja_JP.UTF-8" and "ja-JP" count as Japanese; "jam" does not, since a letter follows
    // "ja".
    const bool japanese =
        localeName.startsWith(u"ja") && (localeName.size() == 2 || !localeName.at(2).isLetter());
    return japanese ? Wording::Japanese : Wording::English;
}

Wording environmentWording() {
    // An unset and an empty variable both read as empty and give none, so the search moves on:
    // LC_ALL="" with LANG=ja_JP.UTF-8 gives Japanese.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto wording = wordingOfLocaleName(qEnvironmentVariable(variable))) return *wording;
    }
    return Wording::English;
}

} // namespace talix

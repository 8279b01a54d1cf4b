#include "core/texts.h"

#include "core/app_settings.h"

#include <iterator>
#include <string_view>

namespace talix::Texts {

#define TALIX_TEXT(name, text)                                                                               \
    QString name() {                                                                                         \
        return QStringLiteral(text);                                                                         \
    }
#define TALIX_TEXT_AFTER_PRODUCT(name, tail)                                                                 \
    QString name() {                                                                                         \
        return productName() + QStringLiteral(tail);                                                         \
    }
#define TALIX_TEXT_BY_DISPMODE(name, engine, machine)                                                        \
    QString name() {                                                                                         \
        return displayMode() != 0 ? QStringLiteral(machine) : QStringLiteral(engine);                        \
    }
#include "core/texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE

namespace {

struct NamedText {
    std::string_view name;
    QString (*text)();
};

constexpr NamedText kNamedTexts[] = {
#define TALIX_TEXT(name, text) {#name, &name},
#define TALIX_TEXT_AFTER_PRODUCT(name, tail) {#name, &name},
#define TALIX_TEXT_BY_DISPMODE(name, engine, machine) {#name, &name},
#include "core/texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE
};

QLatin1StringView nameOf(const NamedText& entry) {
    return QLatin1StringView(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
}

} // namespace

QString byName(QStringView name) {
    for (const NamedText& entry : kNamedTexts) {
        if (std::ssize(entry.name) == name.size() && name.compare(nameOf(entry)) == 0) return entry.text();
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

} // namespace talix::Texts

// Cell texts cut to the room of their column.
#include "print/cell_text.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

// Every character (UTF-16 unit) one unit wide.
double units(const QString& text) {
    // A surrogate pair measures as two units here, so the cases below check that the cut still
    // treats it as one character.
    return static_cast<double>(text.size());
}

// The cut keeps the longest leading part strictly narrower than the room, never splits a surrogate
// pair and keeps the first character even when it alone is too wide.
TEST(CellText, KeepsTheLongestLeadingPartNarrowerThanTheRoom) {
    const struct {
        const char* name;
        QString text;
        double room;
        QString expected;
    } cases[] = {
        {"narrower than the room: whole", QStringLiteral("abc"), 3.5, QStringLiteral("abc")},
        {"as wide as the room: cut (narrower only)", QStringLiteral("abc"), 3.0, QStringLiteral("ab")},
        {"wider: cut", QStringLiteral("ｱﾗｰﾑ  温度 湿度"), 5.0, QStringLiteral("ｱﾗｰﾑ")},
        {"no room: the first character stays", QStringLiteral("xyz"), 0.5, QStringLiteral("x")},
        {"empty stays empty", QString(), 0.5, QString()},
        {"a surrogate pair is not split",
         QString::fromUtf8("a\xF0\x9F\x94\x8B"
                           "b"),
         2.5, QStringLiteral("a")},
        {"a surrogate pair is one character",
         QString::fromUtf8("\xF0\x9F\x94\x8B"
                           "b"),
         0.5, QString::fromUtf8("\xF0\x9F\x94\x8B")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellText(c.text, c.room, units), c.expected);
    }
}

// With 100000 one-unit characters and room 44, the cut is 43 characters; fewer than 40 calls of
// the measure means it cannot have measured the text one character at a time.
TEST(CellText, MeasuresFewPartsOfALongText) {
    int measured = 0;
    const QString text(100000, QLatin1Char('w'));
    const QString cut = cellText(text, 44.0, [&](const QString& part) {
        ++measured;
        return units(part);
    });
    EXPECT_EQ(cut.size(), 43);
    EXPECT_LT(measured, 40);
}

} // namespace
} // namespace talix

/*
 * Tests how ChannelKind maps a kind number to a title, value range, initial visibility and
 * optional scaling, and how a heading text maps back to a kind. The scaling of kinds 16 to 18 is
 * read from the application's settings file, so the fixture deletes that file before each test,
 * and tests that need stored values write them with saveSetting before creating a ChannelKind.
 */
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "data/channel_kind.h"

#include "support/qt_print_to.h"

#include <QFile>
#include <gtest/gtest.h>

using talix::ChannelKind;

namespace {

class DataKindTest : public ::testing::Test {
protected:
    // Without this, a value saved by an earlier test would change titles and ranges here.
    void SetUp() override { QFile::remove(talix::settingsFilePath(talix::appName())); }
};

struct KindCase {
    int kind;
    const char* title;
    double min;
    double max;
    bool shown;
};

} // namespace

TEST_F(DataKindTest, TitlesRangesAndInitialDisplayByKind) {
    // Kinds 0 to 3 have zero ranges; unknown numbers such as 7 and 19 give an empty title yet are
    // still shown; only the dew point kinds 14 and 15 start hidden.
    const KindCase cases[] = {
        {0, "番号", 0, 0, true},
        {1, "日時", 0, 0, true},
        {2, "", 0, 0, true},
        {3, "備考", 0, 0, true},
        {11, "温度[℃]", -273.15, 3000, true},
        {12, "温度[ﾟF]", -459.67, 5432, true},
        {13, "湿度[%RH]", 0, 100, true},
        {14, "露点[℃]", -273.15, 3000, false},
        {15, "露点[ﾟF]", -459.67, 5432, false},
        {16, "電圧[V]", -10, 10, true},
        {17, "電流[mA]", -100, 100, true},
        {18, "電圧[V]", -30, 30, true},
        {7, "", 0, 0, true},
        {19, "", 0, 0, true},
    };
    for (const auto& c : cases) {
        ChannelKind k;
        k.setNumber(c.kind);
        EXPECT_EQ(k.title(), QString::fromUtf8(c.title)) << c.kind;
        EXPECT_DOUBLE_EQ(k.valueMin(), c.min) << c.kind;
        EXPECT_DOUBLE_EQ(k.valueMax(), c.max) << c.kind;
        EXPECT_EQ(k.initiallyShown(), c.shown) << c.kind;
        EXPECT_EQ(k.scaling().has_value(), c.kind >= 16 && c.kind <= 18) << c.kind;
    }
}

struct HeadingCase {
    const char* heading;
    int kind;
    const char* name;
    const char* unit;
};

TEST_F(DataKindTest, HeadingSetsTheFirstMatchingKindOrAUserDefinedOne) {
    // setTitle takes the first kind in number order whose title matches exactly, so the voltage
    // heading gives 16 and not 18. Matching uses the untrimmed heading, so a trailing space makes
    // a known heading kind 100; other headings become kind 100 and are trimmed and split at the
    // first "[".
    const HeadingCase cases[] = {
        {"電圧[V]", 16, "電圧", "V"}, // 16 is found before 18
        {"温度[ﾟF]", 12, "温度", "ﾟF"},
        {"温度[℃]", 11, "温度", "℃"},
        {"日時", 1, "日時", ""},
        {"番号", 0, "番号", ""},
        {"電流[mA]", 17, "電流", "mA"},
        {"温度[℃] ", 100, "温度", "℃"},            // trailing space matches no kind
        {"  流量[L/min]  ", 100, "流量", "L/min"}, // trimmed, split at "["
        {"圧力", 100, "圧力", ""},                 // no "[": whole heading is the name
        {"a[b]c[d]", 100, "a", "bc"},
        {"", 100, "", ""},
    };
    for (const auto& c : cases) {
        ChannelKind k;
        k.setTitle(QString::fromUtf8(c.heading));
        EXPECT_EQ(k.number(), c.kind) << c.heading;
        EXPECT_EQ(k.name(), QString::fromUtf8(c.name)) << c.heading;
        EXPECT_EQ(k.unit(), QString::fromUtf8(c.unit)) << c.heading;
    }
    // A user-defined kind keeps the heading as its title and has a zero range.
    ChannelKind k;
    k.setTitle(QStringLiteral("圧力"));
    EXPECT_EQ(k.title(), QStringLiteral("圧力"));
    EXPECT_EQ(k.valueMin(), 0.0);
    EXPECT_EQ(k.valueMax(), 0.0);
}

TEST_F(DataKindTest, CurrentKindWithEmptyStoreKeepsItsOwnSides) {
    ChannelKind k;
    k.setNumber(17);
    // With nothing stored the scaling is disabled and both sides copy the kind's own name, unit
    // and range.
    ASSERT_TRUE(k.scaling());
    const auto& s = *k.scaling();
    EXPECT_FALSE(s.enabled);
    for (const auto* side : {&s.measured, &s.converted}) {
        EXPECT_EQ(side->name, QStringLiteral("電流"));
        EXPECT_EQ(side->unit, QStringLiteral("mA"));
        EXPECT_EQ(side->top, 100);
        EXPECT_EQ(side->bottom, -100);
    }
}

TEST_F(DataKindTest, EnabledVoltageScalingRenamesAndRangesBothVoltageKinds) {
    const QString app = talix::appName();
    // Both voltage kinds read the same sections, so these settings rename and re-range 16 and 18
    // together while 17 keeps its own title. The texts show lenient reading: " True " enables
    // despite its spaces, "500abc" gives 500 and "x" gives 0.
    talix::saveSetting(app, QStringLiteral("Japanese VoltageVolt_015"), QStringLiteral("Enabled"),
                       QStringLiteral(" True "));
    talix::saveSetting(app, QStringLiteral("Japanese VoltageVolt_015_S"), QStringLiteral("Name"),
                       QStringLiteral("圧力"));
    talix::saveSetting(app, QStringLiteral("Japanese VoltageVolt_015_S"), QStringLiteral("Unit"),
                       QStringLiteral("kPa"));
    talix::saveSetting(app, QStringLiteral("Japanese VoltageVolt_015_S"), QStringLiteral("Top"),
                       QStringLiteral("500abc"));
    talix::saveSetting(app, QStringLiteral("Japanese VoltageVolt_015_S"), QStringLiteral("Bottom"),
                       QStringLiteral("x"));
    for (int kind : {16, 18}) {
        ChannelKind k;
        k.setNumber(kind);
        EXPECT_EQ(k.title(), QStringLiteral("圧力[kPa]"));
        EXPECT_EQ(k.valueMax(), 500);
        EXPECT_EQ(k.valueMin(), 0); // no leading number
        EXPECT_EQ(k.scaling()->measured.name, QStringLiteral("電圧"));
    }
    ChannelKind current;
    current.setNumber(17);
    EXPECT_EQ(current.title(), QStringLiteral("電流[mA]"));
}

TEST_F(DataKindTest, EnabledTextReadsAsBoolean) {
    const struct {
        const char* text; // nullptr: key absent
        bool enabled;
    } cases[] = {{"True", true}, {"False", false}, {"1", true}, {"0", false}, {"-1", true}, {nullptr, false}};
    for (const auto& c : cases) {
        // Removing the file on every pass keeps the absent case from seeing the previous case's
        // text.
        QFile::remove(talix::settingsFilePath(talix::appName()));
        if (c.text)
            talix::saveSetting(talix::appName(), QStringLiteral("Japanese CurrentMilliAmpere_015"),
                               QStringLiteral("Enabled"), QString::fromUtf8(c.text));
        ChannelKind k;
        k.setNumber(17);
        EXPECT_EQ(k.scaling()->enabled, c.enabled) << (c.text ? c.text : "(absent)");
    }
}

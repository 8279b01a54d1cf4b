// Application name and version texts, temperature conversion, the two settings of the
// application section and the interval choice lists.
#include "core/app_settings.h"

#include "app_version.h"
#include "core/settings_store.h"
#include "support/private_settings_home.h"
#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <climits>

namespace talix {
namespace {

TEST(AppSettings, NameVersionAndTitle) {
    EXPECT_EQ(appName(), QStringLiteral("TALIX Control"));
    // The version texts depend on the version numbers, so they are compared only for 1.0.0. Any
    // other version skips the rest of the test after the name check has run.
    if (version::kMajor != 1 || version::kMinor != 0 || version::kRevision != 0)
        GTEST_SKIP() << "the version texts below are those of version 1.0.0";
    EXPECT_EQ(appVersionText(), QStringLiteral("v 1.00"));
    EXPECT_EQ(appTitle(), QStringLiteral("TALIX Control v 1.00"));
}

TEST(AppSettings, TemperatureConversion) {
    // Each pair is checked both ways. The forward result must be within a few units in the last
    // place and the reverse within 1e-12, because values such as 98.6 have no exact binary form;
    // -40 is where both scales meet.
    const struct {
        double celsius, fahrenheit;
    } cases[] = {{0, 32}, {100, 212}, {-40, -40}, {37, 98.6}, {1300, 2372}, {-40.58, -41.044}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(celsiusToFahrenheit(c.celsius), c.fahrenheit) << c.celsius;
        EXPECT_NEAR(fahrenheitToCelsius(c.fahrenheit), c.celsius, 1e-12) << c.fahrenheit;
    }
    // An exact comparison pins the last bit of the result, so any reordering of the formula that
    // changes its rounding fails here.
    EXPECT_EQ(fahrenheitToCelsius(33), 0.5555555555555556);
}

// Writes raw texts into the application's own section of the store (both first arguments of
// saveSetting are appName()), so tests can plant texts that the typed save functions would never
// produce.
class ApplicationSettings : public PrivateSettingsHome {
protected:
    static void store(const char* key, const char* text) {
        saveSetting(appName(), appName(), QString::fromLatin1(key), QString::fromLatin1(text));
    }
};

struct ModeCase {
    const char* text; // nullptr: not in the store
    int expected;
};

// As the cases show, the stored text is read as a number from its leading part ("1abc", "1e0",
// "&H1" and " 1 " all count) and rounded to a whole number, with halves going to the even one.
// Only a result of 1 selects Fahrenheit: 1.4 gives 1, while 0.5 rounds to 0 and 1.5 to 2.
TEST_F(ApplicationSettings, TempModeIsCelsiusUnlessExactlyFahrenheit) {
    const ModeCase cases[] = {
        {nullptr, 0}, {"0", 0},   {"1", 1},   {"2", 0},   {"-1", 0},  {"x", 0},    {"", 0},
        {" 1 ", 1},   {"1.4", 1}, {"0.5", 0}, {"1.5", 0}, {"&H1", 1}, {"1abc", 1}, {"1e0", 1},
    };
    for (const ModeCase& c : cases) {
        // Nothing is cleared between cases, so the absent case must stay first. The unrelated key
        // keeps the store non-empty even then, so absence means a missing key rather than an empty
        // store.
        saveSetting(appName(), appName(), QStringLiteral("Unrelated"), QStringLiteral("1"));
        if (c.text) store("TempMode", c.text);
        EXPECT_EQ(tempMode(), c.expected) << (c.text ? c.text : "(absent)");
    }
}

TEST_F(ApplicationSettings, DispModeIsTheNearestWholeNumber) {
    // Checked before the loop because each case leaves its DispMode text stored for the next one.
    EXPECT_EQ(displayMode(), 0) << "absent";
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4, -0.5 to 0), non-numbers give 0, and
    // 1e10 is clamped to INT_MAX rather than wrapping.
    const ModeCase cases[] = {
        {"0", 0}, {"-1", -1}, {"2.5", 2}, {"3.5", 4}, {"-0.5", 0}, {"x", 0}, {"True", 0}, {"1e10", INT_MAX},
    };
    for (const ModeCase& c : cases) {
        store("DispMode", c.text);
        EXPECT_EQ(displayMode(), c.expected) << c.text;
    }
}

TEST_F(ApplicationSettings, SaveDispModeStoresTheDecimalText) {
    // INT_MIN is included because its decimal text must also read back unchanged through
    // displayMode.
    for (const int value : {-1, 0, 1, 12345, INT_MIN}) {
        saveDisplayMode(value);
        EXPECT_EQ(setting(appName(), appName(), QStringLiteral("DispMode"), QString()),
                  QString::number(value));
        EXPECT_EQ(displayMode(), value);
    }
}

TEST(IntervalChoiceTexts, SecondsFromTheModelsMinimumTo59) {
    const struct {
        int minimum;
        qsizetype count;
        const char* first;
    } cases[] = {{1, 59, "1秒"}, {2, 58, "2秒"},  {5, 55, "5秒"},      {59, 1, "59秒"},
                 {0, 59, "1秒"}, {-5, 59, "1秒"}, {INT_MIN, 59, "1秒"}};
    // The list has one entry per second from max(minimum, 1) to 59, so its size is 60 minus that
    // start. A minimum of 5 gives 55 entries, 5秒 to 59秒, and any minimum of 0 or less starts at
    // 1秒.
    for (const auto& c : cases) {
        const QStringList entries = intervalChoiceTexts(IntervalUnit::Seconds, c.minimum);
        ASSERT_EQ(entries.size(), c.count) << c.minimum;
        EXPECT_EQ(entries.front(), QString::fromUtf8(c.first));
        EXPECT_EQ(entries.back(), QStringLiteral("59秒"));
    }
    EXPECT_EQ(intervalChoiceTexts(IntervalUnit::Seconds, 10).at(1), QStringLiteral("11秒"));
    // A minimum of 60 or more leaves no seconds to offer.
    EXPECT_TRUE(intervalChoiceTexts(IntervalUnit::Seconds, 60).isEmpty());
    EXPECT_TRUE(intervalChoiceTexts(IntervalUnit::Seconds, INT_MAX).isEmpty());
}

TEST(IntervalChoiceTexts, TheTwentyMinuteValues) {
    const QStringList expected = {
        QStringLiteral("1分"),  QStringLiteral("2分"),   QStringLiteral("3分"),   QStringLiteral("4分"),
        QStringLiteral("5分"),  QStringLiteral("6分"),   QStringLiteral("7分"),   QStringLiteral("8分"),
        QStringLiteral("9分"),  QStringLiteral("10分"),  QStringLiteral("15分"),  QStringLiteral("20分"),
        QStringLiteral("30分"), QStringLiteral("40分"),  QStringLiteral("50分"),  QStringLiteral("60分"),
        QStringLiteral("90分"), QStringLiteral("120分"), QStringLiteral("180分"), QStringLiteral("240分"),
    };
    EXPECT_EQ(intervalChoiceTexts(IntervalUnit::Minutes, 1), expected);
    EXPECT_EQ(intervalChoiceTexts(IntervalUnit::Minutes, 5), expected)
        << "the minimum applies to seconds only";
}

TEST(IntervalChoiceTexts, OtherUnitsGiveNoEntries) {
    for (const int unit : {-1, 2, 100, INT_MIN, INT_MAX})
        EXPECT_TRUE(intervalChoiceTexts(static_cast<IntervalUnit>(unit), 1).isEmpty()) << unit;
}

} // namespace
} // namespace talix

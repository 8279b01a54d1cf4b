// Texts of the operating-time model: commas dropped, remarks kept across recalculation.
#include "ope_time_test_data.h"
#include "opetime/ope_time.h"

#include <gtest/gtest.h>

using talix::Class_OpeTime;
using talix::test::At;
using talix::test::VoltageRecord;

// Each ASCII comma is removed wherever it stands, in all four setters; ",,ZX-200,," keeps only
// ZX-200.
TEST(OpeTimeTexts, CommasAreDroppedFromEveryText) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"A,B", "AB"},
        {",,ZX-200,,", "ZX-200"},
        {",", ""},
        {"油圧ショベル，２号機", "油圧ショベル，２号機"}, // the full-width comma is no field separator
        {"no commas", "no commas"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const QString stored = QString::fromUtf8(c.stored);
        Class_OpeTime model;
        model.setModelName(typed);
        model.setTypeName(typed);
        model.setChannelNumber(typed);
        EXPECT_EQ(model.ModelName(), stored) << c.typed;
        EXPECT_EQ(model.TypeName(), stored) << c.typed;
        EXPECT_EQ(model.ChannelNumber(), stored) << c.typed;

        // A day object made on its own follows the same rule for its remark.
        talix::Class_OpeTimeOneDay day;
        day.setRef(typed);
        EXPECT_EQ(day.Ref(), stored) << c.typed;
    }
}

// At 13 V the days hold 14 h, 24 h and 11 h; at 26 V only 10:00 to 11:00 on day 2 (27 V) counts,
// giving 1 h.
TEST(OpeTimeTexts, RemarksSurviveAThresholdChangeAndRecalculation) {
    const auto data = VoltageRecord(
        {{At(0, 10), 14.0}, {At(0, 12), 20.0}, {At(1, 10), 14.0}, {At(2, 10), 27.0}, {At(2, 11), 0}});
    Class_OpeTime model;
    model.SetData(*data);
    ASSERT_EQ(model.DayCount(), 3);
    // An empty remark between two filled ones must also come back as it was.
    const QString remarks[] = {QStringLiteral("点検"), QString(), QStringLiteral("給油済")};
    for (int j = 0; j < 3; ++j)
        model.GetOneDay(j)->setRef(remarks[j]);
    const auto* firstDay = model.GetOneDay(0);
    const float hoursAt13 = model.AccumulationOpeTime();

    model.setThreshold(26.0);
    model.SetData(*data);
    EXPECT_LT(model.AccumulationOpeTime(), hoursAt13);
    EXPECT_NEAR(model.AccumulationOpeTime(), 1.0, 1e-4);
    // Recalculating reuses the same day object, which is how the remarks survive.
    EXPECT_EQ(model.GetOneDay(0), firstDay); // the same day object, not a new one
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(model.GetOneDay(j)->Ref(), remarks[j]) << j;
}

// Texts of the operating-time model: commas dropped, remarks kept across recalculation.
#include "ope_time_test_data.h"
#include "opetime/operating_time.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using talix::OperatingTime;
using talix::test::at;
using talix::test::voltageRecord;

// Each typed text goes through the model's three setters and a day's remark setter; every stored
// text must be the typed one with each ASCII comma removed, so a text of commas alone comes out
// empty.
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
        // A fresh model for each case, so no text from an earlier case can carry over into the
        // checks.
        OperatingTime model;
        model.setModelName(typed);
        model.setTypeName(typed);
        model.setChannelNumber(typed);
        EXPECT_EQ(model.modelName(), stored) << c.typed;
        EXPECT_EQ(model.typeName(), stored) << c.typed;
        EXPECT_EQ(model.channelNumber(), stored) << c.typed;

        // A day object on its own, with no data set behind it, keeps the same rule for its remark.
        talix::OperatingDay day;
        day.setRef(typed);
        EXPECT_EQ(day.ref(), stored) << c.typed;
    }
}

TEST(OpeTimeTexts, RemarksSurviveAThresholdChangeAndRecalculation) {
    const auto data = voltageRecord(
        {{at(0, 10), 14.0}, {at(0, 12), 20.0}, {at(1, 10), 14.0}, {at(2, 10), 27.0}, {at(2, 11), 0}});
    OperatingTime model;
    model.setDataSet(*data);
    ASSERT_EQ(model.dayCount(), 3);
    // The empty remark on the middle day checks that an empty text also comes back unchanged.
    const QString remarks[] = {QStringLiteral("点検"), QString(), QStringLiteral("給油済")};
    for (int j = 0; j < 3; ++j)
        model.oneDay(j)->setRef(remarks[j]);
    const auto* firstDay = model.oneDay(0);
    // The total under the default threshold, taken before the change so the later totals can be
    // compared with it.
    const double hoursAt13 = model.accumulationOperatingTime();

    model.setThreshold(26.0);
    // Setting the threshold is followed by setting the same data again, and the checks below read
    // the days as that call leaves them.
    model.setDataSet(*data);
    EXPECT_LT(model.accumulationOperatingTime(), hoursAt13);
    // Only the 27.0 sample reaches 26, and its state holds until the next sample, so the total is
    // that single stretch.
    EXPECT_NEAR(model.accumulationOperatingTime(), 1.0, 1e-4);
    EXPECT_EQ(model.oneDay(0), firstDay); // the same day object, not a new one
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(model.oneDay(j)->ref(), remarks[j]) << j;
}

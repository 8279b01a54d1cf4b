// The one operating-time model of a data set, owned by its status record.
#include "model/logger_status.h"
#include "ope_time_test_data.h"
#include "opetime/attached_operating_time.h"
#include "opetime/operating_time.h"

#include <gtest/gtest.h>

#include <optional>

using talix::attachedOperatingTime;
using talix::LoggerStatus;
using talix::test::at;
using talix::test::voltageRecord;

namespace {

// Two days, running at 14 V (a 12 V system) for an hour on each.
std::unique_ptr<talix::DataSet> twoDays() {
    return voltageRecord({{at(0, 8), 14.0}, {at(0, 9), 12.0}, {at(1, 8), 14.0}, {at(1, 9), 12.0}});
}

} // namespace

TEST(AttachedOperatingTime, IsMadeOnceInTheStatusRecordAndCalculatedOnce) {
    const struct {
        const char* name;
        std::optional<double> threshold;
        double expected;
    } cases[] = {{"threshold by the peak", std::nullopt, 13.0}, {"given threshold", 15.0, 15.0}};
    for (const auto& c : cases) {
        auto data = twoDays();
        data->setStatus(std::make_shared<LoggerStatus>());
        const auto model = attachedOperatingTime(*data, c.threshold);
        ASSERT_NE(model, nullptr) << c.name;
        EXPECT_EQ(data->status()->operatingTime, model) << c.name;
        EXPECT_EQ(model->threshold(), c.expected) << c.name;
        EXPECT_EQ(model->dayCount(), 2) << c.name;

        // Asked again, the record's model comes back as it is: a row appended
        // without telling the model is not taken in by a second calculation.
        data->append(*voltageRecord({{at(2, 8), 14.0}}, false));
        EXPECT_EQ(attachedOperatingTime(*data), model) << c.name;
        EXPECT_EQ(model->dayCount(), 2) << c.name;
    }
}

TEST(AttachedOperatingTime, AGivenThresholdReplacesTheRecordsAndRecalculates) {
    auto data = twoDays();
    data->setStatus(std::make_shared<LoggerStatus>());
    const auto model = attachedOperatingTime(*data);
    model->oneDay(1)->setRef(QStringLiteral("checked"));
    data->append(*voltageRecord({{at(2, 8), 14.0}}, false));

    EXPECT_EQ(attachedOperatingTime(*data, 20.0), model);
    EXPECT_EQ(model->threshold(), 20.0);
    EXPECT_EQ(model->dayCount(), 3);
    EXPECT_EQ(model->oneDay(1)->ref(), QStringLiteral("checked"));
}

TEST(AttachedOperatingTime, ADataSetWithoutStatusRecordGetsANewModelEachTime) {
    auto data = twoDays();
    const auto first = attachedOperatingTime(*data);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->dayCount(), 2);
    EXPECT_NE(attachedOperatingTime(*data), first);
}

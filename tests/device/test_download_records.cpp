/*
 * Checks the download-record helpers on hand-built input. collectDownloadRecords parses the block
 * replies of a transaction into two parallel 16-bit series. putInChronologicalOrder rotates a
 * wrapped memory so its oldest entry comes first, and fillSensorData copies both series into
 * RawCounts. Each table case runs under SCOPED_TRACE so a failure names its case.
 */
#include "device/download_records.h"
#include "device/job_recipe.h"
#include "device/transaction.h"
#include "model/raw_counts.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace talix;

namespace {

// A download transaction whose block replies are given.
Transaction withReplies(const std::vector<const char*>& replies) {
    // Each reply gets its own "21" command, and the item just appended is reached as
    // item(t.count()). Its reply is set through fromLatin1 so that bytes such as 0xFF map one to
    // one onto characters.
    Transaction t;
    for (const char* reply : replies) {
        addCommand(t, QStringLiteral("21"), QStringLiteral("00010001"));
        t.item(t.count()).reply = QString::fromLatin1(reply);
    }
    return t;
}

} // namespace

TEST(DownloadRecords, CollectsRecordsOfEveryBlockInOrder) {
    const struct {
        const char* name;
        std::vector<const char*> replies;
        int points;
        std::optional<std::vector<std::uint16_t>> first;
        // An empty second means the expected second series is all zeros and as long as first. Only
        // eight-digit records fill it: "0001FFFF" gives 0x0001 to first and 0xFFFF to second.
        std::vector<std::uint16_t> second = {};
    } cases[] = {
        {"with final comma", {"21 0001,0002,\r", "21 0003,\r"}, 3, {{1, 2, 3}}},
        {"without final comma", {"21 0001,0002\r", "21 0003\r"}, 3, {{1, 2, 3}}},
        {"eight digits", {"21 0001FFFF,ABCD1234\r"}, 2, {{1, 0xABCD}}, {0xFFFF, 0x1234}},
        {"noise before the echo", {"\xFF#21 0001,0002\r"}, 2, {{1, 2}}},
        {"one record missing", {"21 0001,0002\r", "21 0003\r"}, 4, std::nullopt},
        {"one record too many", {"21 0001,0002\r", "21 0003\r"}, 2, std::nullopt},
        {"empty record", {"21 0001,,0002\r"}, 3, std::nullopt},
        {"non-hex record", {"21 0001,00X2\r"}, 2, std::nullopt},
        {"record of nine characters", {"21 000100020\r"}, 1, std::nullopt},
        {"no carriage return", {"21 0001,0002"}, 2, std::nullopt},
        {"no echo", {"0001,0002\r"}, 2, std::nullopt},
        {"error reply handed over", {"21\rERR\r"}, 1, std::nullopt},
        {"empty block", {"21 \r"}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto records = collectDownloadRecords(withReplies(c.replies), c.points);
        // A nullopt expectation means parsing must fail, so presence must agree before any series
        // is compared.
        ASSERT_EQ(records.has_value(), c.first.has_value());
        if (!records) continue;
        EXPECT_EQ(records->first, *c.first);
        const std::vector<std::uint16_t> zeros(c.first->size(), 0);
        EXPECT_EQ(records->second, c.second.empty() ? zeros : c.second);
    }
}

TEST(DownloadRecords, AWrappedMemoryIsReadOldestFirst) {
    const struct {
        int loops;
        int pointer;
        int firstPosition; // memory position of entry 1 afterwards
    } cases[] = {
        {1, 100, 101},
        {1, 15000, 1}, // the memory just filled: no reordering
        {0, 100, 1},   // never wrapped
        {3, 1, 2},
    };
    for (const auto& c : cases) {
        DownloadedRecords records;
        records.first.resize(15000);
        // Each entry's value is its 1-based position, so front() shows which position the
        // reordering moved to the start.
        std::iota(records.first.begin(), records.first.end(), std::uint16_t{1}); // value = position
        records.second = records.first;
        putInChronologicalOrder(records, c.loops, c.pointer, 15000);
        EXPECT_EQ(records.first.front(), c.firstPosition) << c.loops << "/" << c.pointer;
        EXPECT_EQ(records.second.front(), c.firstPosition);
        // With no reordering the last entry is position 15000; otherwise it is the one just before
        // the first. For example, loops 1 and pointer 100 put 101 first and 100 last.
        const int lastPosition = c.firstPosition == 1 ? 15000 : c.firstPosition - 1;
        EXPECT_EQ(records.first.back(), lastPosition);
        EXPECT_EQ(records.first.size(), 15000u);
    }
}

TEST(DownloadRecords, SensorDataTakesBothSeries) {
    DownloadedRecords records{{1, 2}, {0, 7}};
    RawCounts sensor;
    // value() is read from 1 here, so value(2) is the second record, and the zero in second must
    // come through as 0.
    fillSensorData(records, sensor);
    ASSERT_EQ(sensor.first.size(), 2);
    EXPECT_EQ(sensor.first.value(2), 2);
    EXPECT_EQ(sensor.second.value(1), 0);
    EXPECT_EQ(sensor.second.value(2), 7);
}

// The data lines of a large file are read in parts side by side; whatever the
// parts, the outcome is the one of reading the lines one after another: the same
// points in the same order, and for a bad file the first fault in file order with
// its line. Also the two ways a data line is read (a plain line in one pass over
// its bytes, any other through its fields) give the same point.
#include "csv_test_support.h"

#include "core/day_time.h"
#include "core/format.h"
#include "files/csv_data_lines.h"
#include "files/csv_reader.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace talix {
namespace {

using namespace Qt::StringLiterals;
using test::cp932Lines;

// Parts wherever a line starts: any stretch, however short, is a part; read by
// one thread in turn or by several taking the next part as they come.
constexpr CsvPartition kOneGo{1, 0, 1};
const CsvPartition kPartings[] = {{2, 1, 2}, {3, 1, 1}, {7, 1, 3}};

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void expectSameChannel(const Channel& a, const Channel& b, const std::string& where) {
    ASSERT_EQ(a.size(), b.size()) << where;
    for (int i = 1; i <= a.size(); ++i)
        ASSERT_TRUE(sameBits(a.value(i), b.value(i))) << where << ", point " << i;
    EXPECT_EQ(a.minimumIndex(), b.minimumIndex()) << where;
    EXPECT_EQ(a.maximumIndex(), b.maximumIndex()) << where;
}

void expectSameRead(const CsvReadResult& parted, const CsvReadResult& oneGo, const std::string& where) {
    EXPECT_EQ(parted.error, oneGo.error) << where;
    EXPECT_EQ(parted.line, oneGo.line) << where;
    ASSERT_EQ(parted.data != nullptr, oneGo.data != nullptr) << where;
    if (!oneGo.data) return;
    const DataSet& a = *parted.data;
    const DataSet& b = *oneGo.data;
    expectSameChannel(a.times, b.times, where + ", times");
    ASSERT_EQ(a.channelCount(), b.channelCount()) << where;
    for (int c = 1; c <= b.channelCount(); ++c)
        expectSameChannel(a.channel(c), b.channel(c), where + ", channel " + std::to_string(c));
    EXPECT_EQ(a.runMarkers.size(), b.runMarkers.size()) << where;
    EXPECT_EQ(a.runMarkers.starts(), b.runMarkers.starts()) << where;
    EXPECT_EQ(parted.opeTimeFields, oneGo.opeTimeFields) << where;
    EXPECT_EQ(parted.skipped.count(), oneGo.skipped.count()) << where;
    ASSERT_EQ(parted.skipped.named().size(), oneGo.skipped.named().size()) << where;
    for (std::size_t k = 0; k < oneGo.skipped.named().size(); ++k) {
        EXPECT_EQ(parted.skipped.named()[k].line, oneGo.skipped.named()[k].line) << where;
        EXPECT_EQ(parted.skipped.named()[k].fault, oneGo.skipped.named()[k].fault) << where;
    }
}

// A voltage logger's download: information, the heading on line 4, then data
// lines of every kind a file may hold: plain ones, quoted fields, remarks in
// double-byte characters, blank lines and lines of empty fields, lone CR line ends.
struct File {
    std::string bytes;
    std::vector<std::size_t> lineStarts; // of the data lines, in the bytes
};

constexpr int kFirstDataLine = 4;

File voltageFile(int dataLines, unsigned seed) {
    std::mt19937 random(seed);
    File file;
    file.bytes = cp932Lines({u"ダウンロードデータ"_s, u"機種名,ZR-30V"_s, u"番号,日時,電圧[V],備考"_s});
    const double start = makeDayNumber(2024, 1, 1);
    for (int i = 0; i < dataLines; ++i) {
        file.lineStarts.push_back(file.bytes.size());
        std::string time;
        appendGeneralDate(time, start + i * kOneMinute);
        const std::string volts = std::to_string(1100 + static_cast<int>(random() % 500) / 100.0);
        const std::string number = std::to_string(i);
        std::string& out = file.bytes;
        switch (random() % 12) {
        case 0:
            out.append("\"").append(number).append("\",").append(time).append(",").append(volts);
            break;
        case 1:
            out.append(number).append(",").append(time).append(",").append(volts).append(",");
            appendCp932(out, u"点検"_s);
            break;
        case 2:
            out.append(random() % 2 ? "" : ",,,");
            break;
        case 3:
            out.append(number).append(", 2024/1/1 ").append(std::to_string(random() % 24)).append(":05 ,");
            out.append(volts);
            break;
        default:
            out.append(number).append(",").append(time).append(",").append(volts);
        }
        file.bytes += random() % 5 == 0 ? "\r" : "\r\n";
    }
    return file;
}

// The file with data lines replaced: their index (0-based) and their new text.
std::string replaced(const File& file, std::vector<std::pair<std::size_t, std::string>> lines) {
    // From the last one back: the lines before keep their place.
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string bytes = file.bytes;
    for (const auto& [index, line] : lines) {
        const std::size_t from = file.lineStarts[index];
        bytes.replace(from, bytes.find('\r', from) - from, line);
    }
    return bytes;
}

int lineOf(std::size_t index) {
    return kFirstDataLine + static_cast<int>(index);
}

class CsvParts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Read in one go from memory, then in parts from memory and from disk.
    void expectPartsReadAsOneGo(const std::string& bytes, const std::string& name, CsvReadError error,
                                int line) {
        const CsvReadResult oneGo = readCsvBytes(bytes, u"x.csv"_s, kOneGo);
        EXPECT_EQ(oneGo.error, error) << name;
        EXPECT_EQ(oneGo.line, line) << name;
        const QString path = m_dir.filePath(u"x.csv"_s);
        ASSERT_TRUE(test::writeBytes(path, bytes));
        for (const CsvPartition& partition : kPartings) {
            const std::string where = name + ", " + std::to_string(partition.parts) + " parts, " +
                                      std::to_string(partition.threads) + " threads";
            expectSameRead(readCsvBytes(bytes, u"x.csv"_s, partition), oneGo, where + " in memory");
            CsvReadResult fromDisk = readCsvFile(path, partition);
            if (fromDisk.data) fromDisk.data->status()->others = u"x.csv"_s;
            expectSameRead(fromDisk, oneGo, where + " from disk");
        }
    }

private:
    QTemporaryDir m_dir;
};

TEST_F(CsvParts, AGoodFileReadsTheSameInAnyParts) {
    for (const unsigned seed : {1U, 2U})
        expectPartsReadAsOneGo(voltageFile(3000, seed).bytes, "seed " + std::to_string(seed),
                               CsvReadError::None, 0);
}

// The faults of the whole file outrank the errors of data lines wherever they
// stand; among the errors of data lines the first one counts.
TEST_F(CsvParts, TheFirstFaultInFileOrderWinsWhicheverPartItIsIn) {
    const File file = voltageFile(3000, 3);
    const std::string overlong = "1,2024/01/01 00:00:00," + std::string(kCsvMaxLineBytes, '1');
    const std::string nul("9,2024/01/01 00:00:00,\0", 23);
    const struct {
        const char* name;
        std::vector<std::pair<std::size_t, std::string>> lines; // data line index, its text
        CsvReadError error;
        std::size_t faultyIndex;
    } cases[] = {
        {"a bad time near the end", {{2950, "1,yesterday,12"}}, CsvReadError::BadTime, 2950},
        {"too many fields in the middle", {{1600, "1,2024/01/01,12,x,y"}}, CsvReadError::TooManyFields, 1600},
        {"bad bytes in the last line",
         {{2999, "1,2024/01/01,\x85\x40"}},
         CsvReadError::InvalidEncoding,
         2999},
        {"values without a time", {{2200, "1,,12"}}, CsvReadError::MissingTime, 2200},
        {"a value out of range", {{2500, "1,2024/01/01,1e999"}}, CsvReadError::BadValue, 2500},
        {"two bad lines: the first",
         {{2900, "1,yesterday,12"}, {1200, "1,,12"}},
         CsvReadError::MissingTime,
         1200},
        {"a NUL byte after a bad time", {{100, "1,yesterday,12"}, {2800, nul}}, CsvReadError::NulByte, 2800},
        {"a line too long after a bad value",
         {{10, "1,2024/01/01,1e999"}, {2100, overlong}},
         CsvReadError::LineTooLong,
         2100},
        {"a NUL byte before a line too long", {{1500, nul}, {2600, overlong}}, CsvReadError::NulByte, 1500},
    };
    for (const auto& c : cases) {
        expectPartsReadAsOneGo(replaced(file, c.lines), c.name, c.error, lineOf(c.faultyIndex));
    }
}

// Damaged lines spread over the parts are left out and named at their lines in
// file order, the first few of them, and all of them counted.
TEST_F(CsvParts, DamagedLinesAreNamedAtTheirLinesInAnyPart) {
    const File file = voltageFile(3000, 5);
    std::vector<std::pair<std::size_t, std::string>> lines;
    for (const std::size_t index : {2990U, 40U, 1500U, 700U, 2300U, 2999U, 1100U})
        lines.emplace_back(index, index % 2 == 0 ? "1,2024/01/01 00:00:00,1x2.4" : "1,2024/01/01 00:00:00");
    std::string bytes = replaced(file, lines);
    bytes.resize(bytes.size() - 3); // the last line loses its end and a digit
    expectPartsReadAsOneGo(bytes, "damaged lines", CsvReadError::None, 0);
    const CsvReadResult read = readCsvBytes(bytes, u"x.csv"_s, kPartings[2]);
    EXPECT_EQ(read.skipped.count(), 7);
    std::vector<int> named;
    for (const CsvSkippedLine& line : read.skipped.named())
        named.push_back(line.line);
    EXPECT_EQ(named, (std::vector<int>{lineOf(40), lineOf(700), lineOf(1100), lineOf(1500), lineOf(2300)}));
}

// A stray date stretches the operating-time record beyond its table: the line
// named is the stray one's, the first of equal ones, whichever part holds it.
TEST_F(CsvParts, AStrayDateIsNamedAtItsLineInAnyPart) {
    const File file = voltageFile(3000, 4);
    const struct {
        const char* name;
        std::vector<std::size_t> strayIndexes;
        std::size_t named;
    } cases[] = {
        {"one stray date near the end", {2900}, 2900},
        {"the same stray date twice", {1700, 2800}, 1700},
        {"the same stray date in the first and the last line", {0, 2999}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::size_t, std::string>> lines;
        for (const std::size_t index : c.strayIndexes)
            lines.emplace_back(index, "1,9999/12/31 00:00:00,14");
        expectPartsReadAsOneGo(replaced(file, lines), c.name, CsvReadError::SpanTooLong, lineOf(c.named));
    }
}

// More lines than a file may have fail at the first line too many, also when a
// part further on holds a fault of its own, and an error of a data line before
// them counts for nothing.
TEST_F(CsvParts, TheLineLimitCountsTheLinesOfAllParts) {
    std::string bytes = cp932Lines({u"番号,日時,温度[℃]"_s});
    bytes += "1,yesterday,1\r\n";
    for (int i = 1; i < kCsvMaxLines; ++i)
        bytes += "1,2024/01/01,1\r\n";
    expectPartsReadAsOneGo(bytes, "a bad time, then one line too many", CsvReadError::TooManyLines,
                           kCsvMaxLines + 1);
    bytes += std::string("2,2024/01/01,\0", 14) + "\r\n";
    expectPartsReadAsOneGo(bytes, "a NUL byte past the limit", CsvReadError::TooManyLines, kCsvMaxLines + 1);
}

// A line end split where a part ends: a CR LF, and a lone CR before an empty line;
// and lines longer than the stretches the lines are split in, plain ones and ones
// in double-byte characters.
TEST_F(CsvParts, LinesAroundAPartBoundaryReadAsInOneGo) {
    std::string bytes = cp932Lines({u"番号,日時,温度[℃],備考"_s});
    for (int i = 0; i < 400; ++i)
        bytes += std::string("1,2024/01/01 00:00:00,") + (i % 3 == 0 ? "\r\r" : i % 3 == 1 ? "2\r\n" : "3\r");
    expectPartsReadAsOneGo(bytes, "short lines and empty ones", CsvReadError::None, 0);
    std::string remark;
    appendCp932(remark, u"点検"_s.repeated(3000));
    for (int i = 0; i < 40; ++i) {
        bytes += "2,2024/01/02 00:00:00,4," + (i % 2 == 0 ? remark : std::string(12000, ' ') + "x") + "\r\n";
        bytes += "3,2024/01/02 00:00:01,5\r\n";
    }
    expectPartsReadAsOneGo(bytes, "long lines", CsvReadError::None, 0);
}

// A line read in one pass over its bytes against the same fields read through the
// field splitter (the number field quoted sends the line that way).
TEST(CsvPlainLines, APlainLineReadsAsTheSameFieldsReadTheLongWay) {
    std::vector<std::string> values = {"12.5",
                                       "-0",
                                       "-0.0",
                                       "1.",
                                       ".5",
                                       "-.5",
                                       "007.50",
                                       "0",
                                       "1e3",
                                       "12.5V",
                                       "+7",
                                       "1.2.3",
                                       "-",
                                       ".",
                                       "",
                                       " 12",
                                       "12 ",
                                       "1 2",
                                       "99999999999999.9",
                                       "999999999999999",
                                       "9999999999999999",
                                       "0.000000000000001",
                                       "123456789012345678"};
    std::mt19937_64 random(11);
    for (int n = 0; n < 3000; ++n) {
        std::string text = random() % 2 ? "-" : "";
        for (int i = static_cast<int>(random() % 19); i > 0; --i)
            text += static_cast<char>('0' + random() % 10);
        if (random() % 2) text += '.';
        for (int i = static_cast<int>(random() % 19); i > 0; --i)
            text += static_cast<char>('0' + random() % 10);
        values.push_back(text);
    }
    const std::vector<std::string> times = {
        "2024/01/01 00:00:00", "2024/02/29 23:59:59", "2023/02/29 12:00:00", "2024/13/01 00:00:00",
        "2024/00/10 00:00:00", "2024/04/31 00:00:00", "2024/01/01 24:00:00", "2024/01/01 23:60:00",
        "2024/01/01 23:59:60", "1899/12/30 00:00:00", "0001/01/01 00:00:01", "2024/1/1 00:00:00",
        "2024/01/01 0:00:00",  "2024/01/01 9:05:03",  "2024/01/01 9:5:03",   "2024/01/01 x:05:03",
        "2024/01/01 9:05",     "2024/01/01  9:05:03", "2024-01-01 00:00:00", "2024/01/01T00:00:00",
        "2024/01/01 00:00:0x", "20a4/01/01 00:00:00", " 2024/01/01 00:00:0", "2024/01/01",
        "2024/01/00",          "2024/01/32",          "2024/01/01 00:00",    "2024/01/01 123:00:00",
    };
    const auto readLine = [](const std::string& line) {
        std::string bytes = cp932Lines({u"番号,日時,電圧[V]"_s});
        return readCsvBytes(bytes + line + "\r\n", u"x.csv"_s, kOneGo);
    };
    const auto expectSame = [&](const std::string& time, const std::string& value) {
        const std::string plain = "1," + time + "," + value;
        const CsvReadResult a = readLine(plain);
        const CsvReadResult b = readLine("\"1\"," + time + "," + value);
        ASSERT_EQ(a.error, b.error) << plain;
        if (!b.data) return;
        ASSERT_TRUE(a.data) << plain;
        ASSERT_EQ(a.data->size(), b.data->size()) << plain;
        if (b.data->size() == 0) return;
        EXPECT_TRUE(sameBits(a.data->times.value(1), b.data->times.value(1))) << plain;
        EXPECT_TRUE(sameBits(a.data->channel(1).value(1), b.data->channel(1).value(1))) << plain;
        EXPECT_TRUE(sameBits(a.data->channel(1).value(1), readCsvValue(value))) << plain;
    };
    for (const std::string& value : values)
        expectSame("2024/01/01 00:00:00", value);
    for (const std::string& time : times)
        expectSame(time, "12.5");
    // Times of one day after another, and back: the day of the last time is kept.
    std::string bytes = cp932Lines({u"番号,日時,電圧[V]"_s});
    const std::vector<std::string> sequence = {"2024/03/01 10:00:00", "2024/03/01 10:00:01",
                                               "2024/02/29 23:59:59", "2024/03/01 10:00:02",
                                               "2023/03/01 10:00:02"};
    for (const std::string& time : sequence)
        bytes += "1," + time + ",1\r\n";
    const CsvReadResult result = readCsvBytes(bytes, u"x.csv"_s, kOneGo);
    ASSERT_TRUE(result.data);
    for (std::size_t i = 0; i < sequence.size(); ++i)
        EXPECT_TRUE(
            sameBits(result.data->times.value(static_cast<int>(i) + 1), *parseGeneralDate(sequence[i])))
            << sequence[i];
}

} // namespace
} // namespace talix

// Reading from disk goes through one buffer in pieces: lines that straddle the
// pieces, CR LF split between two reads, the longest line allowed and one more.
#include "csv_test_support.h"

#include "files/csv_reader.h"

#include <random>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

class CsvFileSource : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Write(const std::string& bytes) {
        const QString path = dir_.filePath(u"file%1.csv"_s.arg(++files_));
        EXPECT_TRUE(test::WriteBytes(path, bytes));
        return path;
    }

    // Reading the file from disk gives what reading its bytes in memory gives.
    void ExpectSameAsInMemory(const std::string& bytes) {
        const CsvReadResult fromMemory = ReadCsvBytes(bytes, u"x.csv"_s);
        const CsvReadResult fromDisk = ReadCsvFile(Write(bytes));
        ASSERT_EQ(fromDisk.error, fromMemory.error);
        EXPECT_EQ(fromDisk.line, fromMemory.line);
        if (!fromMemory.data) return;
        ASSERT_TRUE(fromDisk.data);
        const Class_AllData& a = *fromMemory.data;
        const Class_AllData& b = *fromDisk.data;
        ASSERT_EQ(b.Size(), a.Size());
        ASSERT_EQ(b.DataValueCount(), a.DataValueCount());
        for (int i = 1; i <= a.Size(); ++i) {
            ASSERT_EQ(b.RecDate.BaseValue(i), a.RecDate.BaseValue(i)) << i;
            for (int c = 1; c <= a.DataValueCount(); ++c)
                ASSERT_EQ(b.DataValue(c).BaseValue(i), a.DataValue(c).BaseValue(i)) << i;
        }
    }

private:
    QTemporaryDir dir_;
    int files_ = 0;
};

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::string Heading() {
    return test::Cp932Lines({u"認識名称,A1"_s, u"番号,日時,温度[℃]"_s});
}

// A data line of exactly length bytes (line end excluded), value i.
std::string DataLine(int i, std::size_t length) {
    std::string line =
        std::to_string(i) + ",2024/01/01 0:00:" + std::to_string(10 + i % 50) + "," + std::to_string(i);
    line.resize(std::max(length, line.size()), ' '); // blanks after a number are skipped
    return line;
}

TEST_F(CsvFileSource, LinesAcrossTheReadPiecesReadAsInMemory) {
    std::mt19937 random(5);
    for (int round = 0; round < 3; ++round) {
        std::string bytes = Heading();
        for (int i = 1; bytes.size() < 5 * kMiB; ++i) {
            const std::size_t length = random() % 4 == 0 ? random() % (kMiB / 2) : random() % 200;
            bytes += DataLine(i, length);
            bytes += random() % 3 == 0 ? "\r" : "\r\n";
        }
        ExpectSameAsInMemory(bytes);
    }
}

TEST_F(CsvFileSource, ALineEndSplitAtTheEndOfAPieceIsOneLineEnd) {
    // The first piece is two MiB: put its last byte on the CR of a CR LF, then on
    // a lone CR.
    for (const char* end : {"\r\n", "\r"}) {
        std::string bytes = Heading();
        int i = 1;
        while (bytes.size() + 3000 < 2 * kMiB)
            bytes += DataLine(i++, 1000) + "\r\n";
        bytes += DataLine(i++, 2 * kMiB - 1 - bytes.size());
        const int points = i;
        bytes += end + DataLine(i, 10) + "\r\n";
        ASSERT_EQ(bytes[2 * kMiB - 1], '\r');
        ExpectSameAsInMemory(bytes);
        const CsvReadResult result = ReadCsvFile(Write(bytes));
        ASSERT_TRUE(result.data);
        EXPECT_EQ(result.data->Size(), points);
    }
}

TEST_F(CsvFileSource, TheLongestLineAllowedOpensAndOneByteMoreFails) {
    for (const std::size_t length : {kCsvMaxLineBytes, kCsvMaxLineBytes + 1}) {
        const std::string bytes =
            Heading() + DataLine(1, 10) + "\r\n" + DataLine(2, length) + "\r\n" + DataLine(3, 10);
        ExpectSameAsInMemory(bytes);
        EXPECT_EQ(ReadCsvFile(Write(bytes)).error,
                  length > kCsvMaxLineBytes ? CsvReadError::LineTooLong : CsvReadError::None);
    }
}

TEST_F(CsvFileSource, AnOverlongLineFailsWithoutBeingReadWhole) {
    const QString path = Write(Heading() + std::string(16 * kMiB, '7'));
    const CsvReadResult result = ReadCsvFile(path);
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error, CsvReadError::LineTooLong);
    EXPECT_EQ(result.line, 3);
}

} // namespace
} // namespace talix

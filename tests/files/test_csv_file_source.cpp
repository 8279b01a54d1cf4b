// Reading from disk goes through one buffer in pieces: lines that straddle the
// pieces, CR LF split between two reads, the longest line allowed and one more.
#include "csv_test_support.h"

#include "files/csv_file_line_source.h"
#include "files/csv_reader.h"

#include <random>

namespace talix {
namespace {

using namespace Qt::StringLiterals;

class CsvFileSource : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString write(const std::string& bytes) {
        const QString path = m_dir.filePath(u"file%1.csv"_s.arg(++m_files));
        EXPECT_TRUE(test::writeBytes(path, bytes));
        return path;
    }

    // Reading the file from disk gives what reading its bytes in memory gives.
    void expectSameAsInMemory(const std::string& bytes) {
        const CsvReadResult fromMemory = readCsvBytes(bytes, u"x.csv"_s);
        const CsvReadResult fromDisk = readCsvFile(write(bytes));
        ASSERT_EQ(fromDisk.error, fromMemory.error);
        EXPECT_EQ(fromDisk.line, fromMemory.line);
        if (!fromMemory.data) return;
        ASSERT_TRUE(fromDisk.data);
        const DataSet& a = *fromMemory.data;
        const DataSet& b = *fromDisk.data;
        ASSERT_EQ(b.size(), a.size());
        ASSERT_EQ(b.channelCount(), a.channelCount());
        for (int i = 1; i <= a.size(); ++i) {
            ASSERT_EQ(b.times.value(i), a.times.value(i)) << i;
            for (int c = 1; c <= a.channelCount(); ++c)
                ASSERT_EQ(b.channel(c).value(i), a.channel(c).value(i)) << i;
        }
    }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

constexpr std::size_t kMiB = std::size_t{1} << 20;

std::string heading() {
    return test::cp932Lines({u"認識名称,A1"_s, u"番号,日時,温度[℃]"_s});
}

// A data line of exactly length bytes (line end excluded), value i.
std::string dataLine(int i, std::size_t length) {
    std::string line =
        std::to_string(i) + ",2024/01/01 0:00:" + std::to_string(10 + i % 50) + "," + std::to_string(i);
    line.resize(std::max(length, line.size()), ' '); // blanks after a number are skipped
    return line;
}

TEST_F(CsvFileSource, LinesAcrossTheReadPiecesReadAsInMemory) {
    std::mt19937 random(5);
    for (int round = 0; round < 3; ++round) {
        std::string bytes = heading();
        for (int i = 1; bytes.size() < 5 * kMiB; ++i) {
            const std::size_t length = random() % 4 == 0 ? random() % (kMiB / 2) : random() % 200;
            bytes += dataLine(i, length);
            bytes += random() % 3 == 0 ? "\r" : "\r\n";
        }
        expectSameAsInMemory(bytes);
    }
}

TEST_F(CsvFileSource, ALineEndSplitAtTheEndOfAPieceIsOneLineEnd) {
    // Put the last byte of the first piece on the CR of a CR LF, then on a lone CR.
    const std::size_t piece = CsvFileLineSource::kFirstPieceBytes;
    for (const char* end : {"\r\n", "\r"}) {
        std::string bytes = heading();
        int i = 1;
        while (bytes.size() + 3000 < piece)
            bytes += dataLine(i++, 1000) + "\r\n";
        bytes += dataLine(i++, piece - 1 - bytes.size());
        const int points = i;
        bytes += end + dataLine(i, 10) + "\r\n";
        ASSERT_EQ(bytes[piece - 1], '\r');
        expectSameAsInMemory(bytes);
        const CsvReadResult result = readCsvFile(write(bytes));
        ASSERT_TRUE(result.data);
        EXPECT_EQ(result.data->size(), points);
    }
}

TEST_F(CsvFileSource, TheLongestLineAllowedOpensAndOneByteMoreFails) {
    for (const std::size_t length : {kCsvMaxLineBytes, kCsvMaxLineBytes + 1}) {
        const std::string bytes =
            heading() + dataLine(1, 10) + "\r\n" + dataLine(2, length) + "\r\n" + dataLine(3, 10);
        expectSameAsInMemory(bytes);
        EXPECT_EQ(readCsvFile(write(bytes)).error,
                  length > kCsvMaxLineBytes ? CsvReadError::LineTooLong : CsvReadError::None);
    }
}

// A file whose lines end in LF alone reads as one long first line: from disk as
// in memory it is told as such, however long, and wherever its first LF stands.
TEST_F(CsvFileSource, AFileOfLfLineEndsIsToldAsSuchWhateverItsSize) {
    const std::string lfLines = "a,b\n" + std::string(3 * kMiB, '1') + "\n";
    const std::string lateLf = std::string(kCsvMaxLineBytes + 10, '1') + "\nx\r\n";
    for (const std::string& bytes : {lfLines, lateLf}) {
        expectSameAsInMemory(bytes);
        const CsvReadResult result = readCsvFile(write(bytes));
        EXPECT_EQ(result.error, CsvReadError::LfLineEnds);
        EXPECT_EQ(result.line, 0);
    }
}

TEST_F(CsvFileSource, AnOverlongLineFailsWithoutBeingReadWhole) {
    const QString path = write(heading() + std::string(16 * kMiB, '7'));
    const CsvReadResult result = readCsvFile(path);
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error, CsvReadError::LineTooLong);
    EXPECT_EQ(result.line, 3);
}

} // namespace
} // namespace talix

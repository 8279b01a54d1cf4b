// Fuzz target of the reply side: the bytes a logger (or a noisy line) sends, cut
// into replies at their carriage returns as the command channel cuts them, then
// decoded as the reply of every command code and as the blocks of a download.
// Any bytes must end in a decoded status or a failure, never in a crash, a hang
// or undefined behaviour.
#include "device/download_records.h"
#include "device/job_recipe.h"
#include "device/reply_decoder.h"
#include "device/transaction.h"
#include "model/logger_status.h"
#include "model/raw_counts.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::array<const char*, 19> kCodes = {"00", "02", "12", "13", "15", "1A", "1B", "21", "23", "42",
                                                "44", "45", "47", "49", "50", "61", "62", "04", "FF"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Status texts read settings (temperature unit): keep them in a folder of this run.
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The channel reads the line as Latin-1 and ends a reply at its carriage return.
    const QString received =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList replies = received.split(QLatin1Char('\r'));

    talix::LoggerStatus work;
    talix::LoggerStatus probe;
    for (qsizetype i = 0; i < replies.size(); ++i) {
        const QString reply = replies[i] + QLatin1Char('\r');
        for (const char* code : kCodes)
            (void)talix::parseReply(QString::fromLatin1(code), reply, work, probe);
        (void)talix::realTimeValue(reply);
    }
    // Derived texts and values of whatever the replies set.
    (void)work.recordCount();
    (void)work.recordIntervalText();
    (void)work.recordStartText();
    (void)work.operationStateText();
    (void)work.batteryVoltageText();

    // The same replies as the blocks of a download of as many points as they hold.
    talix::Transaction download;
    // At most the 30 blocks of the largest record memory.
    const int points =
        static_cast<int>(std::min<qsizetype>(replies.size(), 30)) * talix::kDownloadBlockPoints;
    talix::addDownloadBlocks(download, points);
    for (int i = 0; i <= download.count() && i < replies.size(); ++i)
        download.item(i).reply = replies[i] + QLatin1Char('\r');
    if (std::optional<talix::DownloadedRecords> records = talix::collectDownloadRecords(download, points)) {
        talix::putInChronologicalOrder(*records, 1, static_cast<int>(size % 30001), 30000);
        talix::RawCounts raw;
        talix::fillSensorData(*records, raw);
    }
    return 0;
}

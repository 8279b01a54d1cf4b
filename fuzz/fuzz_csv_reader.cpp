// Fuzz target of the data-file reader: any bytes must end in a data set or in a
// failure with its reason, never in a crash, a hang or undefined behaviour. A file
// that opens must also save and open again with the same points.
#include "data/data_set.h"
#include "files/csv_ope_time_line.h"
#include "files/csv_reader.h"
#include "files/csv_writer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// What the reader does once per process (the text table, the code page
// converter, the settings file), done before the first input so that it does not
// count as a leak of that input.
void WarmUp() {
    const char file[] = "\x94\xD4\x8D\x86,\x93\xFA\x8E\x9E,\x93\x64\x88\xB3[V]\r\n1,2024/01/01,5\r\n";
    (void)talix::readCsvBytes(std::string_view(file, sizeof file - 1), QStringLiteral("warm.csv"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Voltage and current columns read their scaling from the settings store: keep
    // it in a folder of this run, away from the user's settings.
    static QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    static QCoreApplication app(*argc, *argv);
    WarmUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    talix::CsvReadResult result = talix::readCsvBytes(bytes, QStringLiteral("fuzz.csv"));
    if (!result.data) return 0;
    talix::DataSet& opened = *result.data;
    if (result.opeTimeFields) talix::attachOperatingTimeLine(opened, *result.opeTimeFields);

    // A saved file has about ten lines more than its points.
    if (opened.size() > talix::kCsvMaxLines - 20) return 0;
    const std::optional<std::string> saved = talix::buildCsvBytes(opened);
    if (!saved) {
        std::fprintf(stderr, "an opened file cannot be saved\n");
        std::abort();
    }
    const talix::CsvReadResult again = talix::readCsvBytes(*saved, QStringLiteral("fuzz.csv"));
    if (!again.data || again.data->size() != opened.size()) {
        std::fprintf(stderr, "a saved file does not open again with its %d points (error %d, line %d)\n",
                     opened.size(), static_cast<int>(again.error), again.line);
        std::abort();
    }
    return 0;
}

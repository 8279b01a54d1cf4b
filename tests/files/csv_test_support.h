#pragma once
// Shared pieces of the data-file tests: temporary files and their bytes; small
// data sets and the scripted user come from the tests' shared support.
#include "core/cp932_codec.h"
#include "core/day_time.h"
#include "support/scripted_prompt.h"
#include "support/small_data_sets.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace talix::test {

// The lines in the files' code page, each ended by CR LF.
inline std::string cp932Lines(const QStringList& lines) {
    std::string out;
    for (const QString& line : lines) {
        EXPECT_TRUE(appendCp932(out, line)) << line.toStdString();
        out += "\r\n";
    }
    return out;
}

inline std::string readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline bool writeBytes(const QString& path, std::string_view bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

} // namespace talix::test

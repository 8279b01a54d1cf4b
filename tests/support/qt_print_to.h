#pragma once
// Readable failure messages for the Qt values the tests compare: GoogleTest finds
// these PrintTo overloads by argument-dependent lookup (the Qt types live in the
// global namespace), so a failed comparison shows the text, not raw bytes.
// qt_gui_print_to.h adds the Qt Gui types.
#include <QByteArray>
#include <QChar>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <ostream>

namespace talix::test {

// Bytes from 0x80 up: kept in UTF-8 text, escaped in raw bytes (which may be CP932).
enum class HighBytes { Keep, Escape };

// Bytes in double quotes, with line ends, quotes and control bytes escaped.
inline void printQuoted(const QByteArray& bytes, HighBytes high, std::ostream* os) {
    *os << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            *os << "\\r";
        } else if (c == '\n') {
            *os << "\\n";
        } else if (c == '\t') {
            *os << "\\t";
        } else if (c == '"' || c == '\\') {
            *os << '\\' << c;
        } else if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && high == HighBytes::Escape)) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            *os << escaped;
        } else {
            *os << c;
        }
    }
    *os << '"';
}

} // namespace talix::test

QT_BEGIN_NAMESPACE

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    talix::test::printQuoted(bytes, talix::test::HighBytes::Escape, os);
}

// A text as UTF-8 in double quotes, escaped like bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    talix::test::printQuoted(text.toUtf8(), talix::test::HighBytes::Keep, os);
}

// A character as UTF-8 in single quotes, with its code point: 'a' (U+0061).
inline void PrintTo(QChar c, std::ostream* os) {
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.unicode()));
    *os << '\'' << QString(c).toStdString() << "' (" << code << ')';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(list[i], os);
    }
    *os << '}';
}

inline void PrintTo(const QUrl& url, std::ostream* os) {
    PrintTo(url.toString(), os);
}

inline void PrintTo(const QFileInfo& file, std::ostream* os) {
    *os << "QFileInfo(";
    PrintTo(file.filePath(), os);
    *os << ')';
}

inline void PrintTo(const QPoint& point, std::ostream* os) {
    *os << "QPoint(" << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* os) {
    *os << "QSize(" << size.width() << ", " << size.height() << ')';
}

inline void PrintTo(const QRect& rect, std::ostream* os) {
    *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}

QT_END_NAMESPACE

/*
 * Gives GoogleTest readable printers for QString and QStringList, showing CR and LF as escapes.
 */
#pragma once
// Readable failure output for Qt strings in GoogleTest.
#include <QString>
#include <QStringList>

#include <ostream>

// Placed in Qt's namespace so GoogleTest finds them by argument-dependent lookup.
QT_BEGIN_NAMESPACE
inline void printTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toUtf8().replace("\r", "\\r").replace("\n", "\\n").toStdString() << '"';
}
inline void printTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) *os << ", ";
        printTo(list[i], os);
    }
    *os << '}';
}
QT_END_NAMESPACE

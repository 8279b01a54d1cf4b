#pragma once
// Readable failure messages for the Qt Gui values the tests compare (see
// qt_print_to.h, which this adds to).
#include "support/qt_print_to.h"

#include <QColor>
#include <QImage>
#include <QKeySequence>
#include <QRegion>

#include <ostream>

QT_BEGIN_NAMESPACE

// #rrggbb, or #aarrggbb when not opaque.
inline void PrintTo(const QColor& color, std::ostream* os) {
    if (!color.isValid())
        *os << "QColor(invalid)";
    else
        *os << "QColor(" << color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString()
            << ')';
}

inline void PrintTo(const QKeySequence& keys, std::ostream* os) {
    *os << "QKeySequence(";
    PrintTo(keys.toString(QKeySequence::PortableText), os);
    *os << ')';
}

// An image by its size and format (the pixels are compared where they matter).
inline void PrintTo(const QImage& image, std::ostream* os) {
    if (image.isNull())
        *os << "QImage(null)";
    else
        *os << "QImage(" << image.width() << 'x' << image.height() << ", format " << image.format() << ')';
}

inline void PrintTo(const QRegion& region, std::ostream* os) {
    *os << "QRegion{";
    bool first = true;
    for (const QRect& rect : region) {
        if (!first) *os << ", ";
        first = false;
        PrintTo(rect, os);
    }
    *os << '}';
}

QT_END_NAMESPACE

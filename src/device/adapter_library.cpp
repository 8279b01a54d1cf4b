/*
 * Turns fixed-size adapter string buffers into text with every NUL removed.
 */
#include "device/adapter_library.h"

namespace talix {

QString adapterText(const char* bytes, int size) {
    QByteArray text(bytes, size);
    text.replace('\0', QByteArray());
    return QString::fromLatin1(text);
}

} // namespace talix

#include "core/cp932_codec.h"

#include <QList>
#include <QSysInfo>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <utility>

namespace talix {

namespace {

// glibc's "CP932" is the Windows code page: 0x5C is the backslash and the NEC and
// IBM extension characters are present ("SHIFT_JIS" would give neither).
constexpr const char* kFileCodePage = "CP932";

const char* nativeUtf16() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

// Characters the code page lacks, with the look-alike that takes their place. glibc
// already maps the common ones (wave dash, minus sign, em dash, double vertical
// line, cent, pound, not sign) to their full-width forms; these are the ones it
// would drop or turn into an ASCII byte, which would read back as a different
// character (0x5C is the backslash, 0x7E the tilde).
constexpr std::array<std::pair<char16_t, char16_t>, 3> kLookAlikes{{
    {u'\u00A5', u'\uFFE5'}, // yen sign -> full-width yen sign
    {u'\u203E', u'\uFFE3'}, // overline -> full-width macron
    {u'\u00A6', u'\uFFE4'}, // broken bar -> full-width broken bar
}};

// Characters the code page does not have, written as the one a reader takes them
// for: a unit "µA" or a remark "10–20 ℃²" would otherwise make the whole save fail.
constexpr std::array<std::pair<char16_t, char16_t>, 17> kSubstitutes{{
    {u'\u00B5', u'\u03BC'}, // micro sign -> Greek small mu
    {u'\u00A0', u' '},      // no-break space
    {u'\u2011', u'-'},      // non-breaking hyphen
    {u'\u2012', u'-'},      // figure dash
    {u'\u2013', u'-'},      // en dash
    {u'\u00B9', u'1'},      // superscript digits
    {u'\u00B2', u'2'},
    {u'\u00B3', u'3'},
    {u'\u2070', u'0'},
    {u'\u2074', u'4'},
    {u'\u2075', u'5'},
    {u'\u2076', u'6'},
    {u'\u2077', u'7'},
    {u'\u2078', u'8'},
    {u'\u2079', u'9'},
    {u'\u202F', u' '}, // narrow no-break space
    {u'\u2007', u' '}, // figure space
}};

// The character written for c: its look-alike or substitute, else c itself.
char16_t writtenForm(char16_t c) {
    for (const auto& [from, to] : kLookAlikes)
        if (c == from) return to;
    for (const auto& [from, to] : kSubstitutes)
        if (c == from) return to;
    return c;
}

class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter() {
        if (isOpen()) iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool isOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    // Back to the initial state after a conversion that failed half-way.
    void reset() {
        if (isOpen()) iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    }

    // Converts as much as fits; the pointers and counts advance. False on a
    // conversion error other than a full output buffer.
    bool convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        char* inPos = const_cast<char*>(in); // iconv does not write through it
        const std::size_t result = iconv(m_cd, &inPos, &inLeft, &out, &outLeft);
        in = inPos;
        return result != static_cast<std::size_t>(-1) || errno == E2BIG;
    }

private:
    iconv_t m_cd;
};

// One converter each way and thread, opened on first use: a file has as many texts
// to convert as it has lines before its heading line.
Converter& fromFileConverter() {
    thread_local Converter converter(nativeUtf16(), kFileCodePage);
    converter.reset();
    return converter;
}

Converter& toFileConverter() {
    thread_local Converter converter(kFileCodePage, nativeUtf16());
    converter.reset();
    return converter;
}

} // namespace

std::optional<QString> decodeCp932(std::string_view bytes) {
    if (bytes.empty()) return QString();
    Converter& converter = fromFileConverter();
    if (!converter.isOpen()) return std::nullopt;
    // Every character of the code page takes one or two bytes and one UTF-16 unit.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* out = reinterpret_cast<char*>(text.data());
    std::size_t outLeft = bytes.size() * sizeof(char16_t);
    if (!converter.convert(in, inLeft, out, outLeft) || inLeft != 0) return std::nullopt;
    text.truncate(static_cast<qsizetype>(bytes.size() - outLeft / sizeof(char16_t)));
    return text;
}

bool isValidCp932(std::string_view bytes) {
    Converter& converter = fromFileConverter();
    if (!converter.isOpen()) return false;
    std::array<char, 16384> buffer;
    const char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t before = inLeft;
        if (!converter.convert(in, inLeft, out, outLeft)) return false;
        if (inLeft == before) return false; // no progress: an incomplete character at the end
    }
    return true;
}

bool appendCp932(std::string& out, QStringView text) {
    if (text.isEmpty()) return true;
    QString mapped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t written = writtenForm(text[i].unicode());
        if (written == text[i].unicode()) continue;
        if (mapped.isEmpty()) mapped = text.toString();
        mapped[i] = QChar(written);
    }
    const QStringView source = mapped.isEmpty() ? text : QStringView(mapped);

    Converter& converter = toFileConverter();
    if (!converter.isOpen()) return false;
    const std::size_t start = out.size();
    const std::size_t room = static_cast<std::size_t>(source.size()) * 2; // at most two bytes a unit
    out.resize(start + room);
    const char* in = reinterpret_cast<const char*>(source.utf16());
    std::size_t inLeft = static_cast<std::size_t>(source.size()) * sizeof(char16_t);
    char* to = out.data() + start;
    std::size_t outLeft = room;
    if (!converter.convert(in, inLeft, to, outLeft) || inLeft != 0) {
        out.resize(start);
        return false;
    }
    out.resize(start + room - outLeft);
    return true;
}

std::optional<char32_t> firstUnwritable(QStringView text) {
    std::string scratch;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView one = text.mid(i, length);
        if (!appendCp932(scratch, one)) return one.toUcs4().value(0);
        i += length - 1;
    }
    return std::nullopt;
}

bool isAscii(std::string_view bytes) {
    // Eight bytes at a time: one OR over the whole run, then one test.
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < bytes.size(); ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080ULL) == 0;
}

} // namespace talix

// The code page 932 boundary: the texts that reach a file, look-alikes, characters
// without a form, and bytes that are not code page 932.
#include "core/cp932_codec.h"
#include "core/texts.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

std::string encoded(QStringView text) {
    std::string out;
    EXPECT_TRUE(appendCp932(out, text)) << text.toString().toStdString();
    return out;
}

struct CodePageCase {
    const char16_t* text;
    const char* bytes;
};

// Texts of the table that reach a file, with their bytes in code page 932.
const CodePageCase kFileTexts[] = {
    {u"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ", "\xCC\xA7\xB0\xD1\xB3\xAA\xB1\xCA\xDE\xB0\xBC\xDE\xAE\xDD"}, // half-width katakana
    {u"温度[℃]", "\x89\xB7\x93\x78[\x81\x8E]"},
    {u"露点[ﾟF]", "\x98\x49\x93\x5F[\xDF"
                  "F]"},
    {u"湿度[%RH]", "\x8E\xBC\x93\x78[%RH]"},
    {u" → ", " \x81\xA8 "},
    {u"変更済み U ", "\x95\xCF\x8D\x58\x8D\xCF\x82\xDD U "},
    {u"ダウンロードデータ", "\x83\x5F\x83\x45\x83\x93\x83\x8D\x81\x5B\x83\x68\x83\x66\x81\x5B\x83\x5E"},
    {u"稼働表", "\x89\xD2\x93\xAD\x95\x5C"}, // 0x5C as a trail byte
    {u"閾値", "\xE8\x87\x92\x6C"},
    {u"番号,日時", "\x94\xD4\x8D\x86,\x93\xFA\x8E\x9E"},
    {u"C:\\data", "C:\\data"},    // the backslash stays a backslash
    {u"①髙", "\x87\x40\xFB\xFC"}, // NEC and IBM extension characters
};

TEST(Cp932Codec, FileTextsHaveTheirCodePageBytesBothWays) {
    for (const CodePageCase& c : kFileTexts) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(encoded(text), c.bytes) << text.toStdString();
        EXPECT_EQ(decodeCp932(c.bytes), text) << text.toStdString();
    }
}

TEST(Cp932Codec, EveryTextOfTheTableSurvivesTheCodePage) {
    for (const Wording wording : {Wording::Japanese, Wording::English}) {
        for (const QString& key : Texts::names()) {
            const QString text = Texts::byName(key, wording);
            std::string bytes;
            ASSERT_TRUE(appendCp932(bytes, text)) << key.toStdString();
            EXPECT_EQ(decodeCp932(bytes), text) << key.toStdString();
        }
    }
}

TEST(Cp932Codec, LookAlikesTakeTheCodePageForm) {
    const CodePageCase cases[] = {
        {u"\u301C", "\x81\x60"}, // wave dash -> full-width tilde
        {u"\u2212", "\x81\x7C"}, // minus sign -> full-width hyphen-minus
        {u"\u2016", "\x81\x61"}, // double vertical line -> parallel to
        {u"\u2014", "\x81\x5C"}, // em dash -> horizontal bar
        {u"\u00A5", "\x81\x8F"}, // yen sign -> full-width yen, not the backslash byte
        {u"\u203E", "\x81\x50"}, // overline -> full-width macron, not the tilde byte
        {u"\u00A6", "\xFA\x55"}, // broken bar -> full-width broken bar
        // Characters the code page lacks, written as what a reader takes them for.
        {u"\u00B5A", "\x83\xCA"
                     "A"},        // micro sign -> Greek mu: a unit "µA"
        {u"10\u201320", "10-20"}, // en dash
        {u"\u2012\u2011", "--"},  // figure dash, non-breaking hyphen
        {u"m\u00B2 m\u00B3 \u00B9\u2070\u2074\u2079", "m2 m3 1049"},
        {u"a\u00A0b\u202Fc", "a b c"}, // no-break spaces
    };
    for (const CodePageCase& c : cases)
        EXPECT_EQ(encoded(QString::fromUtf16(c.text)), c.bytes);
}

TEST(Cp932Codec, TheFirstCharacterWithoutAFormIsFound) {
    const struct {
        const char16_t* text;
        char32_t first; // 0: every character has a form
    } cases[] = {
        {u"", 0},
        {u"\u00B5A \u2013 m\u00B2", 0},
        {u"caf\u00E9 \u20AC", U'\u00E9'},
        {u"5\u20AC", U'\u20AC'},
        {u"A\U0001F600", U'\U0001F600'},
    };
    for (const auto& c : cases) {
        const std::optional<char32_t> first = firstUnwritable(QString::fromUtf16(c.text));
        EXPECT_EQ(first.value_or(0), c.first) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(Cp932Codec, CharactersWithoutAFormFailAndLeaveTheOutputAlone) {
    const char16_t* texts[] = {u"€", u"é", u"A\U0001F600", u"\u00E9t\u00E9"};
    for (const char16_t* text : texts) {
        std::string out = "kept";
        EXPECT_FALSE(appendCp932(out, QString::fromUtf16(text)));
        EXPECT_EQ(out, "kept");
    }
    std::string out;
    const QChar loneSurrogate(char16_t(0xD800));
    EXPECT_FALSE(appendCp932(out, QString(loneSurrogate)));
}

TEST(Cp932Codec, BytesOutsideTheCodePageAreRejected) {
    const char* invalid[] = {
        "\x81",     // lead byte at the end
        "ab\x81",   // the same after text
        "\x81\x20", // lead byte with a blank as trail byte
        "\x81,",    // lead byte with a comma as trail byte
        "\x80",     // not a character
        "\xA0",     // not a character
        "\xFD",     // not a character
        "\x85\x40", // unassigned pair
    };
    for (const char* bytes : invalid) {
        EXPECT_FALSE(decodeCp932(bytes).has_value()) << bytes;
        EXPECT_FALSE(isValidCp932(bytes)) << bytes;
    }
    EXPECT_TRUE(isValidCp932("\x94\xD4\x8D\x86 abc \xB1"));
    EXPECT_EQ(decodeCp932(""), QString());
}

TEST(Cp932Codec, EveryCharacterTheCodePageReadsCanBeWrittenAgain) {
    // What a file may hold must be savable again: decode every single byte and
    // every pair, and encode what decodes.
    int pairs = 0;
    for (int lead = 0x20; lead <= 0xFF; ++lead) {
        for (int trail = -1; trail <= 0xFF; ++trail) {
            std::string bytes(1, static_cast<char>(lead));
            if (trail >= 0) bytes += static_cast<char>(trail);
            const std::optional<QString> text = decodeCp932(bytes);
            if (!text) continue;
            ++pairs;
            std::string again;
            ASSERT_TRUE(appendCp932(again, *text)) << std::hex << lead << " " << trail;
            EXPECT_EQ(decodeCp932(again), text) << std::hex << lead << " " << trail;
        }
    }
    EXPECT_GT(pairs, 7000);
}

TEST(Cp932Codec, AsciiTestFindsAHighByteAnywhere) {
    std::string bytes(37, 'a');
    EXPECT_TRUE(isAscii(bytes));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string marked = bytes;
        marked[i] = '\x81';
        EXPECT_FALSE(isAscii(marked)) << i;
    }
    EXPECT_TRUE(isAscii(""));
}

} // namespace
} // namespace talix

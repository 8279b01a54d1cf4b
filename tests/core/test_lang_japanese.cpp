// The text table against the reference list in data/lang_table.tsv (key, tab, text; one
// line per key in table order; an empty text marks a key whose text is not fixed), the
// DispMode-dependent heading and the status words.
#include "core/app_settings.h"
#include "core/lang_japanese.h"
#include "core/settings_store.h"
#include "core/status_text.h"

#include <QFile>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace talix {
namespace {

struct ReferenceRow {
    QString key;
    QByteArray text; // UTF-8, as in the file
};

// Reads the reference rows in file order. It returns an empty vector if the file cannot be opened
// or if any non-blank line has no tab, so the callers' emptiness check catches both an unreadable
// and a malformed file. Lines are split only on '\n', so a '\r' before it would stay part of the
// text.
std::vector<ReferenceRow> ReadReferenceTable() {
    QFile file(QStringLiteral(TALIX_TEST_DATA_DIR "/lang_table.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<ReferenceRow> rows;
    const QByteArray content = file.readAll();
    for (const QByteArray& line : content.split('\n')) {
        // Blank lines are skipped rather than read as rows, including the empty piece that split()
        // yields after a final newline.
        if (line.isEmpty()) continue;
        const qsizetype tab = line.indexOf('\t');
        // Only the first tab separates key from text. Any later tab stays inside the text, because
        // mid() takes everything after the first one.
        if (tab < 0) return {};
        rows.push_back({QString::fromLatin1(line.left(tab)), line.mid(tab + 1)});
    }
    return rows;
}

// Keys whose text depends on the run or was chosen by us, not fixed by the wording.
const QSet<QString> kVariableKeys = {QStringLiteral("LANG_0018"), QStringLiteral("LANG_OPE_STATE")};

// Compares with a QStringList, which is order-sensitive. A table that holds the right keys in
// another order fails, as does one with a key added or dropped.
TEST(LangTable, KeysAreExactlyTheReferenceKeysInOrder) {
    const std::vector<ReferenceRow> rows = ReadReferenceTable();
    ASSERT_FALSE(rows.empty()) << "cannot read " TALIX_TEST_DATA_DIR "/lang_table.tsv";
    QStringList fileKeys;
    for (const ReferenceRow& row : rows)
        fileKeys.append(row.key);
    // The set drops repeats, so a set smaller than the list means some key appears twice in the
    // reference file.
    EXPECT_EQ(QSet<QString>(fileKeys.begin(), fileKeys.end()).size(), fileKeys.size()) << "duplicate key";
    EXPECT_EQ(Class_LangageJapanese::Keys(), fileKeys);
}

TEST(LangTable, EveryTextMatchesTheReferenceByteForByte) {
    const std::vector<ReferenceRow> rows = ReadReferenceTable();
    ASSERT_FALSE(rows.empty());
    QSet<QString> keysWithoutText;
    for (const ReferenceRow& row : rows) {
        // An empty text marks a variable key. Such keys are collected for the check below rather
        // than compared.
        if (row.text.isEmpty()) {
            keysWithoutText.insert(row.key);
            continue;
        }
        // The comparison is on UTF-8 bytes, so a difference in invisible or look-alike characters
        // fails just as a different word would.
        EXPECT_EQ(Lang().Text(row.key).toUtf8(), row.text)
            << row.key.toStdString() << ": expected \"" << row.text.toStdString() << '"';
    }
    // A reference row that lost its text would otherwise pass unnoticed.
    EXPECT_EQ(keysWithoutText, kVariableKeys);
}

// LANG_0018 is a variable key with no fixed text. It is held instead to parsing in strict mode as
// a URL with the https scheme and a non-empty host.
TEST(LangTable, MakerWebPageIsAnAbsoluteHttpsAddress) {
    const QUrl url(Lang().LANG_0018(), QUrl::StrictMode);
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_FALSE(url.host().isEmpty());
}

// Written with escapes so that the check does not depend on invisible characters surviving
// in the reference file.
TEST(LangTable, SignificantSpacesAreKept) {
    // Each case pairs a key with its exact text. The leading and trailing spaces and the U+3000
    // ideographic spaces around the markers are part of what must match.
    const struct {
        const char* key;
        const char16_t* text;
    } cases[] = {
        {"LANG_0001", u"   \u6700\u9AD8"}, // "   最高"
        {"LANG_0003", u"   \u5E73\u5747"}, // "   平均"
        {"LANG_0004", u"  0000/00/00  "},
        {"LANG_0006", u"\u25B2\u3000\u5404\u7A2E\u8A2D\u5B9A\u3000\u25B2"},  // "▲　各種設定　▲"
        {"LANG_0008", u"\u25BC\u3000\u5404\u7A2E\u8A2D\u5B9A\u3000\u25BC"},  // "▼　各種設定　▼"
        {"LANG_0121", u"yyyy\u5E74mm\u6708dd\u65E5 "},                       // "yyyy年mm月dd日 "
        {"CompanyName_KZT", u"\u6709\u9650\u4F1A\u793E \u30B6\u30EB\u30C8"}, // "有限会社 ザルト"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lang().Text(QString::fromLatin1(c.key)), QString::fromUtf16(c.text)) << c.key;
    }
}

// Each of the three macro kinds in lang_texts.inc expands to the same name and member-pointer
// pair. The array therefore gets one entry per table entry, whichever way that entry's text is
// built.
TEST(LangTable, EveryMemberAgreesWithLookupByName) {
    using TextMember = QString (Class_LangageJapanese::*)() const;
    const std::pair<const char*, TextMember> members[] = {
#define TALIX_TEXT(key, text) {#key, &Class_LangageJapanese::key},
#define TALIX_TEXT_AFTER_PRODUCT(key, tail) {#key, &Class_LangageJapanese::key},
#define TALIX_TEXT_BY_DISPMODE(key, engine, machine) {#key, &Class_LangageJapanese::key},
#include "core/lang_texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE
    };
    // The counts must agree before the per-name checks. Otherwise an entry missing from the .inc
    // list would go untested.
    ASSERT_EQ(std::ssize(members), Class_LangageJapanese::Keys().size());
    for (const auto& [name, member] : members) {
        const QString text = (Lang().*member)();
        // Every member must give some text, the variable keys included, even though their
        // reference rows are empty.
        EXPECT_FALSE(text.isEmpty()) << name;
        EXPECT_EQ(Lang().Text(QString::fromLatin1(name)), text) << name;
    }
}

// These entries consist of the product name plus a tail. The strictly-greater length check fails
// an entry whose tail is lost.
TEST(LangTable, ProductNameEntriesStartWithTheProductName) {
    for (const QString& text : {Lang().LANG_0019(), Lang().LANG_0020(), Lang().LANG_0021()}) {
        EXPECT_TRUE(text.startsWith(Lang().ProductName_TALIX())) << text.toStdString();
        EXPECT_GT(text.size(), Lang().ProductName_TALIX().size()) << text.toStdString();
    }
}

// Lookup must not fold case, trim spaces, match a prefix or extra digit, or resolve class member
// names such as Text or Keys. The test also expects LANG_0005 to have no text.
TEST(LangTable, LookupIsExactAndUnknownKeysGiveEmptyText) {
    const char* const unknown[] = {"",           "lang_0061", "LANG_0061 ", " LANG_0061", "LANG_006",
                                   "LANG_00611", "LANG_0005", "Text",       "Keys",       "Lang_Empty"};
    for (const char* key : unknown) {
        EXPECT_TRUE(Lang().Text(QString::fromLatin1(key)).isEmpty()) << '"' << key << '"';
    }
}

class LangOpeStateTest : public ::testing::Test {
protected:
    // Resets the stored DispMode to 0 after each test. The setting lives in the store rather than
    // in the table, so it would otherwise carry into later tests.
    void TearDown() override { SaveDispMode(0); }
};

// The heading is not fixed when the table is built. Each step below changes only the stored
// setting and expects the next read to follow it.
TEST_F(LangOpeStateTest, FollowsTheDispModeSettingOnEveryRead) {
    const QString engine = QStringLiteral("エンジン稼働状況");
    const QString machine = QStringLiteral("作業機稼働状況");
    EXPECT_EQ(Lang().LANG_OPE_STATE(), engine) << "nothing stored yet: engine wording";

    // Each step changes the stored setting under the same, already created table.
    const struct {
        // Raw text is written through SaveSetting rather than SaveDispMode, so a value that is not
        // a number, such as "x", can also be stored.
        const char* stored; // text written to the store
        // A reference to the local engine or machine string, both of which outlive the array.
        const QString& expected;
    } steps[] = {
        {"-1", machine}, // what the application setting dialog writes for a working machine
        {"0", engine},   {"1", machine}, {"x", engine}, // no leading number reads as 0
        {"2", machine},  {"0", engine},
    };
    // The stored text is read by its leading number: 0 gives the engine wording and any other
    // value (-1, 1 or 2) the machine wording. "x" holds no number, so it reads as 0.
    for (const auto& step : steps) {
        SaveSetting(QStringLiteral("TALIX Control"), QStringLiteral("TALIX Control"),
                    QStringLiteral("DispMode"), QString::fromLatin1(step.stored));
        EXPECT_EQ(Lang().LANG_OPE_STATE(), step.expected) << "DispMode " << step.stored;
        // Lookup by name must give the same wording as the member, so both paths read the setting.
        EXPECT_EQ(Lang().Text(u"LANG_OPE_STATE"), step.expected) << "DispMode " << step.stored;
    }

    // Storing through SaveDispMode with an int must act like writing the same text.
    SaveDispMode(-1);
    EXPECT_EQ(Lang().LANG_OPE_STATE(), machine);
    SaveDispMode(0);
    EXPECT_EQ(Lang().LANG_OPE_STATE(), engine);
}

// Code n maps to the key at index n. The expected word comes from the table, so a change of
// wording there does not break this test, but a shifted mapping does.
TEST(StatusText, CodesGiveTheirWords) {
    const char* const keyOfCode[] = {
        "Lang_SECOND",
        "Lang_MINUTE",
        "Lang_ON",
        "Lang_OFF",
        "Lang_REC_STOP",
        "Lang_RECODING",
        "Lang_TEMP_STOP",
        "Lang_NO_RESERVING",
        "Lang_RESERVING",
        "Lang_NORMALITY",
        "Lang_VOLTAGE_DECREASE",
        "Lang_ABNORMALITY_NONE",
        "Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE",
        "Lang_ONE_TIME",
        "Lang_LOOP",
        "Lang_UNDOWNLOAD",
        "Lang_DOWNLOADED",
        "Lang_POINT",
        "Lang_ms",
    };
    // Keeps the array length and the loop bound of 19 in step.
    ASSERT_EQ(std::size(keyOfCode), 19u);
    for (int code = 0; code < 19; ++code) {
        const QString expected = Lang().Text(QString::fromLatin1(keyOfCode[code]));
        EXPECT_FALSE(expected.isEmpty()) << keyOfCode[code];
        EXPECT_EQ(StatusText(code), expected) << "code " << code;
    }
    // These two anchors check actual words for the first and last codes, independently of the
    // table lookup.
    EXPECT_EQ(StatusText(0), QStringLiteral("秒"));
    EXPECT_EQ(StatusText(18), QStringLiteral("ms"));
}

TEST(StatusText, NoValueAndOutOfRangeCodes) {
    // No value at all gives a fixed wording. Any int outside 0..18, including the extremes, gives
    // empty text instead.
    EXPECT_EQ(StatusText(std::nullopt), QStringLiteral("未設定"));
    for (int code : {19, 20, -1, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(StatusText(code).isEmpty()) << "code " << code;
    }
}

} // namespace
} // namespace talix

// The text table against the reference list in data/text_table.tsv (key, tab, Japanese
// text, tab, English text; one line per key in table order; empty texts mark a key whose
// text is not fixed), the two wordings side by side and the DispMode-dependent heading.
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "core/texts.h"

#include "support/qt_print_to.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace talix {
namespace {

struct ReferenceRow {
    QString key;
    QByteArray text;    // Japanese, UTF-8, as in the file
    QByteArray english; // UTF-8, as in the file
};

std::vector<ReferenceRow> readReferenceTable() {
    QFile file(QStringLiteral(TALIX_TEST_DATA_DIR "/text_table.tsv"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<ReferenceRow> rows;
    const QByteArray content = file.readAll();
    for (const QByteArray& line : content.split('\n')) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3) return {};
        rows.push_back({QString::fromLatin1(fields[0]), fields[1], fields[2]});
    }
    return rows;
}

// Keys whose text depends on the run or was chosen by us, not fixed by the wording.
const QSet<QString> kVariableKeys = {QStringLiteral("operatingStateTitle")};

TEST(LangTable, KeysAreExactlyTheReferenceKeysInOrder) {
    const std::vector<ReferenceRow> rows = readReferenceTable();
    ASSERT_FALSE(rows.empty()) << "cannot read " TALIX_TEST_DATA_DIR "/text_table.tsv";
    QStringList fileKeys;
    for (const ReferenceRow& row : rows)
        fileKeys.append(row.key);
    EXPECT_EQ(QSet<QString>(fileKeys.begin(), fileKeys.end()).size(), fileKeys.size()) << "duplicate key";
    EXPECT_EQ(Texts::names(), fileKeys);
}

TEST(LangTable, EveryTextMatchesTheReferenceByteForByte) {
    const std::vector<ReferenceRow> rows = readReferenceTable();
    ASSERT_FALSE(rows.empty());
    QSet<QString> keysWithoutText;
    for (const ReferenceRow& row : rows) {
        if (row.text.isEmpty()) {
            keysWithoutText.insert(row.key);
            continue;
        }
        EXPECT_EQ(Texts::byName(row.key, Wording::Japanese).toUtf8(), row.text)
            << row.key.toStdString() << ": expected \"" << row.text.toStdString() << '"';
        EXPECT_EQ(Texts::byName(row.key, Wording::English).toUtf8(), row.english)
            << row.key.toStdString() << ": expected \"" << row.english.toStdString() << '"';
    }
    // A reference row that lost its text would otherwise pass unnoticed.
    EXPECT_EQ(keysWithoutText, kVariableKeys);
}

// Written with escapes so that the check does not depend on invisible characters surviving
// in the reference file.
TEST(LangTable, SignificantSpacesAreKept) {
    const struct {
        const char* key;
        const char16_t* text;
    } cases[] = {
        {"highestCaption", u"   \u6700\u9AD8"}, // "   最高"
        {"averageCaption", u"   \u5E73\u5747"}, // "   平均"
        {"emptyDateBox", u"  0000/00/00  "},
        {"settingsShown", u"\u25B2\u3000\u5404\u7A2E\u8A2D\u5B9A\u3000\u25B2"},  // "▲　各種設定　▲"
        {"settingsHidden", u"\u25BC\u3000\u5404\u7A2E\u8A2D\u5B9A\u3000\u25BC"}, // "▼　各種設定　▼"
        {"longDateSpacedPattern", u"yyyy\u5E74mm\u6708dd\u65E5 "},               // "yyyy年mm月dd日 "
        {"companyName", u"\u6709\u9650\u4F1A\u793E \u30B6\u30EB\u30C8"},         // "有限会社 ザルト"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texts::byName(QString::fromLatin1(c.key)), QString::fromUtf16(c.text)) << c.key;
    }
}

TEST(LangTable, EveryMemberAgreesWithLookupByName) {
    using TextFunction = QString (*)(Wording);
    const std::pair<const char*, TextFunction> members[] = {
#define TALIX_TEXT(name, japanese, english) {#name, &Texts::name},
#define TALIX_TEXT_AFTER_PRODUCT(name, japanese, english) {#name, &Texts::name},
#define TALIX_TEXT_BY_DISPMODE(name, engine, machine, engineEnglish, machineEnglish) {#name, &Texts::name},
#include "core/texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE
    };
    ASSERT_EQ(std::ssize(members), Texts::names().size());
    for (const auto& [name, member] : members) {
        for (const Wording wording : {Wording::Japanese, Wording::English}) {
            const QString text = member(wording);
            EXPECT_FALSE(text.isEmpty()) << name;
            EXPECT_EQ(Texts::byName(QString::fromLatin1(name), wording), text) << name;
        }
    }
}

// What a text puts in ("%1"), its keyboard accelerator ("&X") and the letters of a date
// pattern must survive the translation, or the English interface loses a value, a key or a
// date.
TEST(LangTable, EnglishTextsKeepPlaceholdersAcceleratorsAndPatterns) {
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (auto it = placeholder.globalMatch(text); it.hasNext();)
            found.append(it.next().captured());
        found.sort();
        return found;
    };
    for (const QString& name : Texts::names()) {
        const QString japanese = Texts::byName(name, Wording::Japanese);
        const QString english = Texts::byName(name, Wording::English);
        const std::string key = name.toStdString();
        EXPECT_EQ(placeholders(english), placeholders(japanese)) << key;
        EXPECT_EQ(japanese.contains(u'&'), english.contains(u'&')) << key;
        if (name.endsWith(u"Pattern")) {
            // Every Latin letter of a pattern is a date field: English words would print digits.
            // The wordings may order the fields differently, but show the same ones.
            const auto fields = [](const QString& pattern) {
                QSet<QChar> found;
                for (const QChar c : pattern)
                    if (c.isLetter() && c.unicode() < 0x80) found.insert(c);
                return found;
            };
            const QSet<QChar> letters = fields(english);
            EXPECT_EQ(letters, fields(japanese)) << key;
            for (const QChar c : letters)
                EXPECT_TRUE(QStringLiteral("ymdhns").contains(c)) << key << " " << c.toLatin1();
        }
    }
}

TEST(LangTable, WordingFollowsTheProcessAndTheInnermostScope) {
    ASSERT_EQ(Texts::currentWording(), Wording::Japanese) << "the process starts in Japanese";
    EXPECT_EQ(Texts::download(), QStringLiteral("ダウンロード"));
    Texts::setWording(Wording::English);
    EXPECT_EQ(Texts::download(), QStringLiteral("Download"));
    EXPECT_EQ(Texts::byName(u"download"), QStringLiteral("Download"));
    {
        const Texts::WordingScope file(Wording::Japanese);
        EXPECT_EQ(Texts::download(), QStringLiteral("ダウンロード"));
        {
            const Texts::WordingScope inner(Wording::English);
            EXPECT_EQ(Texts::download(), QStringLiteral("Download"));
        }
        EXPECT_EQ(Texts::download(), QStringLiteral("ダウンロード")) << "the outer scope comes back";
        std::thread other(
            [] { EXPECT_EQ(Texts::download(), QStringLiteral("Download")) << "scopes are per thread"; });
        other.join();
    }
    EXPECT_EQ(Texts::download(), QStringLiteral("Download"));
    EXPECT_EQ(Texts::download(Wording::Japanese), QStringLiteral("ダウンロード"));
    Texts::setWording(Wording::Japanese);
}

TEST(LangTable, WordingOfCodesAndLocaleNames) {
    EXPECT_EQ(wordingFromCode(u"ja"), Wording::Japanese);
    EXPECT_EQ(wordingFromCode(u"en"), Wording::English);
    for (const char16_t* bad : {u"", u"JA", u"jp", u"english", u"en "})
        EXPECT_EQ(wordingFromCode(QStringView(bad)), std::nullopt) << QString::fromUtf16(bad).toStdString();
    EXPECT_EQ(wordingFromCode(wordingCode(Wording::English)), Wording::English);
    EXPECT_EQ(wordingFromCode(wordingCode(Wording::Japanese)), Wording::Japanese);

    const struct {
        const char16_t* locale;
        std::optional<Wording> wording;
    } cases[] = {
        {u"ja_JP.UTF-8", Wording::Japanese},
        {u"ja_JP", Wording::Japanese},
        {u"ja", Wording::Japanese},
        {u"ja_JP.eucJP", Wording::Japanese},
        {u"en_US.UTF-8", Wording::English},
        {u"C.UTF-8", Wording::English},
        {u"C", Wording::English},
        {u"POSIX", Wording::English},
        {u"jam", Wording::English},
        {u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordingOfLocaleName(QStringView(c.locale)), c.wording)
            << QString::fromUtf16(c.locale).toStdString();
}

TEST(LangTable, ProductNameEntriesStartWithTheProductName) {
    for (const QString& text :
         {Texts::statusWindowTitle(), Texts::operationPanelTitle(), Texts::showOperationPanelMenu()}) {
        EXPECT_TRUE(text.startsWith(Texts::productName())) << text.toStdString();
        EXPECT_GT(text.size(), Texts::productName().size()) << text.toStdString();
    }
}

TEST(LangTable, LookupIsExactAndUnknownKeysGiveEmptyText) {
    const char* const unknown[] = {"",
                                   "PortNumberRange",
                                   "portNumberRange ",
                                   " portNumberRange",
                                   "portNumberRang",
                                   "portNumberRanges",
                                   "byName",
                                   "names",
                                   "notSet_"};
    for (const char* key : unknown) {
        EXPECT_TRUE(Texts::byName(QString::fromLatin1(key)).isEmpty()) << '"' << key << '"';
    }
}

class LangOpeStateTest : public ::testing::Test {
protected:
    void TearDown() override { saveDisplayMode(0); }
};

TEST_F(LangOpeStateTest, FollowsTheDispModeSettingOnEveryRead) {
    const QString engine = QStringLiteral("エンジン稼働状況");
    const QString machine = QStringLiteral("作業機稼働状況");
    EXPECT_EQ(Texts::operatingStateTitle(), engine) << "nothing stored yet: engine wording";

    // Each step changes the stored setting under the same, already created table.
    const struct {
        const char* stored; // text written to the store
        const QString& expected;
    } steps[] = {
        {"-1", machine}, // what the application setting dialog writes for a working machine
        {"0", engine},   {"1", machine}, {"x", engine}, // no leading number reads as 0
        {"2", machine},  {"0", engine},
    };
    for (const auto& step : steps) {
        saveSetting(QStringLiteral("TALIX Control"), QStringLiteral("TALIX Control"),
                    QStringLiteral("DispMode"), QString::fromLatin1(step.stored));
        EXPECT_EQ(Texts::operatingStateTitle(), step.expected) << "DispMode " << step.stored;
        EXPECT_EQ(Texts::byName(u"operatingStateTitle"), step.expected) << "DispMode " << step.stored;
    }

    saveDisplayMode(-1);
    EXPECT_EQ(Texts::operatingStateTitle(), machine);
    saveDisplayMode(0);
    EXPECT_EQ(Texts::operatingStateTitle(), engine);
}

} // namespace
} // namespace talix

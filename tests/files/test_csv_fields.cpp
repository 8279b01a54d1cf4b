// Lines and fields of a data file: line ends, plain and quoted fields.
#include "csv_test_support.h"

#include "core/cp932_codec.h"
#include "files/csv_fields.h"
#include "files/csv_lines.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

std::vector<std::string> lines(std::string_view bytes) {
    std::vector<std::string> lines;
    CsvLineCursor cursor(bytes);
    std::string_view line;
    while (cursor.next(line))
        lines.emplace_back(line);
    return lines;
}

TEST(CsvLines, EndAtCrLfOrLoneCrButNotAtLoneLf) {
    const struct {
        std::string_view bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\nb\r\nc", {"a\nb", "c"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.bytes), c.lines) << c.bytes;
}

TEST(CsvFields, SplitPlainAndQuotedFields) {
    const struct {
        std::string_view line;
        std::vector<std::string_view> fields;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {",,", {"", "", ""}},
        {"1,2009/05/12 9:05:03,23.5", {"1", "2009/05/12 9:05:03", "23.5"}},
        {"\"A,B\",x", {"A,B", "x"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"\"\",x", {"", "x"}},
        {"x,\"a\"", {"x", "a"}},
        {"ab\"c,d", {"ab\"c", "d"}}, // a quote inside a plain field is plain text
        // Files written before quoting existed never quote: a field that is not a
        // well-formed quoted field is taken as it stands.
        {"\"open,to the end", {"\"open", "to the end"}},            // no closing quote
        {"\"a\"b,c", {"\"a\"b", "c"}},                              // a quote inside the field
        {"\"quoted,second,third", {"\"quoted", "second", "third"}}, // a remark that starts with a quote
        {"\"a\"\"b,c", {"\"a\"\"b", "c"}},                          // doubled, but never closed
        {"\"\"\"a\",\"b", {"\"a", "\"b"}},
        {"\"a\"\"\",\"\"\"b\"", {"a\"", "\"b"}},
    };
    CsvFieldSplitter splitter;
    for (const auto& c : cases) {
        const auto& fields = splitter.split(c.line);
        EXPECT_EQ(std::vector<std::string_view>(fields.begin(), fields.end()), c.fields) << c.line;
    }
}

TEST(CsvFields, WrittenTextFieldsReadBackAsTheSameText) {
    const struct {
        const char16_t* text;
        std::string_view written;
    } cases[] = {
        {u"A1", "A1"},       {u"", ""},
        {u"A,1", "\"A,1\""}, {u"say \"hi\"", "\"say \"\"hi\"\"\""},
        {u"\"", "\"\"\"\""}, {u"認識", "\x94\x46\x8E\xAF"},
    };
    CsvFieldSplitter splitter;
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        std::string out;
        ASSERT_TRUE(appendCsvTextField(out, text));
        EXPECT_EQ(out, c.written);
        const std::string line = out + ",next";
        const auto& fields = splitter.split(line);
        ASSERT_EQ(fields.size(), 2U) << line;
        EXPECT_EQ(decodeCp932(fields[0]), text);
        EXPECT_EQ(fields[1], "next");
    }
}

TEST(CsvFields, LineBreaksAndNulCannotBreakTheLine) {
    std::string out;
    ASSERT_TRUE(appendCsvTextField(out, QStringLiteral("a\rb\nc") + QChar(u'\0') + QStringLiteral("d")));
    EXPECT_EQ(out, "a b\ncd"); // a lone LF does not end a line
}

TEST(CsvFields, UnwritableTextFailsAndWritesNothing) {
    std::string out = "x,";
    EXPECT_FALSE(appendCsvTextField(out, u"€"));
    EXPECT_EQ(out, "x,");
}

} // namespace
} // namespace talix

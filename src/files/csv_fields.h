#pragma once
// Fields of one line of a data file. Fields are separated by ","; a field that
// holds "," or '"' is written in double quotes with every '"' doubled (RFC 4180),
// so that a comma in a recognition name or a title no longer shifts the fields
// after it. A field is read as quoted only when it is a well-formed quoted field
// (opening quote, inner quotes doubled, closing quote right before the comma or
// the line end); anything else, as files written before quoting existed hold it,
// is taken as it stands.
#include <QStringView>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace talix {

class CsvFieldSplitter {
public:
    // The fields of a line (an empty line has one empty field). The views point
    // into the line or into this object and stay valid until the next Split.
    const std::vector<std::string_view>& split(std::string_view line);

private:
    // Takes a well-formed quoted field at pos (its opening quote); false, with pos
    // unchanged, when the field is not one.
    bool takeQuoted(const char*& pos, const char* end);

    std::vector<std::string_view> m_fields;
    std::deque<std::string> m_unescaped; // quoted fields that held doubled quotes
};

// Appends a text as one field in the file's encoding, quoted when it needs it.
// A CR would end the line and a NUL byte makes a file unreadable, so a CR is
// written as a space and a NUL is left out. False, with out unchanged, when the
// text has a character the file's code page cannot hold.
bool appendCsvTextField(std::string& out, QStringView text);

} // namespace talix

#pragma once
// The text table: every text the application shows, by name, read at the moment it is
// needed, in Japanese or in English. One function per text; the wording itself lives in
// texts.inc. All texts are constant except those built from the product name and
// operatingStateTitle(), which follows the DispMode setting on every read.
//
// A text is read in the current wording unless one is named: the wording set for the
// process, or the one of a WordingScope open on the calling thread. Data files are always
// written and read in Japanese, whatever the interface shows.
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace talix {

enum class Wording { Japanese, English };

namespace Texts {

// The wording of this thread: its innermost WordingScope, else the process's wording.
Wording currentWording();
// The process's wording (Japanese until set), for threads without a scope.
void setWording(Wording wording);

// Every text of one thread read in one wording while the scope lives (scopes nest), for
// work that must not follow the interface: writing a data file.
class WordingScope {
public:
    explicit WordingScope(Wording wording);
    ~WordingScope();
    WordingScope(const WordingScope&) = delete;
    WordingScope& operator=(const WordingScope&) = delete;

private:
    std::optional<Wording> m_outer;
};

#define TALIX_TEXT(name, japanese, english) QString name(Wording wording = currentWording());
#define TALIX_TEXT_AFTER_PRODUCT(name, japanese, english) QString name(Wording wording = currentWording());
#define TALIX_TEXT_BY_DISPMODE(name, engine, machine, engineEnglish, machineEnglish)                         \
    QString name(Wording wording = currentWording());
#include "core/texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE

// The text of a name given as a string (exact, case-sensitive); empty for an unknown name.
QString byName(QStringView name, Wording wording = currentWording());

// Every name, in the order of the table.
QStringList names();

} // namespace Texts

// The wording a language code stands for: "ja" Japanese, "en" English, anything else none.
std::optional<Wording> wordingFromCode(QStringView code);
// "ja" or "en".
QString wordingCode(Wording wording);
// The wording of a locale name as found in LC_ALL, LC_MESSAGES or LANG ("ja_JP.UTF-8"):
// Japanese for a Japanese locale, English for any other, none for an empty name.
std::optional<Wording> wordingOfLocaleName(QStringView localeName);
// The wording of the environment: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty decides; English when none is.
Wording environmentWording();

} // namespace talix

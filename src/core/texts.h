#pragma once
// The text table: every text the application shows, by name, read at the moment it is
// needed. One function per text; the wording itself lives in texts.inc. All texts are
// constant except those built from the product name and operatingStateTitle(), which
// follows the DispMode setting on every read.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace talix::Texts {

#define TALIX_TEXT(name, text) QString name();
#define TALIX_TEXT_AFTER_PRODUCT(name, tail) QString name();
#define TALIX_TEXT_BY_DISPMODE(name, engine, machine) QString name();
#include "core/texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE

// The text of a name given as a string (exact, case-sensitive); empty for an unknown name.
QString byName(QStringView name);

// Every name, in the order of the table.
QStringList names();

} // namespace talix::Texts

#pragma once
// The text table: every text the application shows, read by key at the moment it is
// needed. One member function per key, named as the key; the wording itself lives in
// lang_texts.inc. All texts are constant except those built from the product name and
// LANG_OPE_STATE, which follows the DispMode setting on every read.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace talix {

class Class_LangageJapanese {
public:
#define TALIX_TEXT(key, text) QString key() const;
#define TALIX_TEXT_AFTER_PRODUCT(key, tail) QString key() const;
#define TALIX_TEXT_BY_DISPMODE(key, engine, machine) QString key() const;
#include "core/lang_texts.inc"
#undef TALIX_TEXT
#undef TALIX_TEXT_AFTER_PRODUCT
#undef TALIX_TEXT_BY_DISPMODE

    // The text of a key given by its name (exact, case-sensitive); empty for an unknown key.
    QString Text(QStringView key) const;

    // Every key, in the order of the table.
    static QStringList Keys();
};

// The one table of the run, created on first use. It holds no state of its own.
const Class_LangageJapanese& Lang();

} // namespace talix

#pragma once
// Counts as talix-cli prints them: "1 sample", "2 samples", "2 of 5 samples".
#include <QString>
#include <QStringView>

namespace talix {

// The count and the noun (given in the singular, made plural with an s).
QString countText(int count, QStringView noun);
// "done of total nouns", the noun agreeing with the total.
QString partCountText(int done, int total, QStringView noun);

} // namespace talix

#pragma once
// Switching the interface between its wordings while it runs. Every text of the table
// follows at once: the text table's wording is set, the toolkit's own texts (Yes / No,
// file dialogs) are translated to Japanese only in the Japanese wording, and every window
// receives QEvent::LanguageChange, on which it sets its texts again.
#include "core/texts.h"

namespace talix {

// Applies a wording to the whole application (a QApplication must exist).
void applyInterfaceWording(Wording wording);

} // namespace talix

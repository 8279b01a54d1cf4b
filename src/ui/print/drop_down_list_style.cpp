/*
 * A proxy style that answers 0 for the combo-box popup hint and passes every other hint to the
 * base style.
 */
#include "ui/print/drop_down_list_style.h"

namespace talix {

DropDownListStyle::DropDownListStyle(QObject* parent) {
    setParent(parent);
}

int DropDownListStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace talix

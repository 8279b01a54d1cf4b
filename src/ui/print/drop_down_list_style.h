#pragma once
// The application's style for a combo box whose list drops down below it
// instead of opening as a menu over it. The menu form sizes itself to every
// entry (text width and height), which a list of millions cannot afford; the
// list form looks at no more entries than it shows.
#include <QProxyStyle>

namespace talix {

class DropDownListStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Follows the application's style; owned by the parent (the combo box).
    explicit DropDownListStyle(QObject* parent);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace talix

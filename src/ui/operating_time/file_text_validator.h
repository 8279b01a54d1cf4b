#pragma once
// What may be typed into the operating-time view's text boxes: texts the data
// file can hold. The file's fields are separated by commas and never hold one,
// so a comma is kept as the full-width comma "，" where it is typed, and the box
// says so at once beside it (its tool tip tells the rule too); a character the
// file's code page has no form for is refused as it is typed, instead of
// failing the save later.
#include <QValidator>

namespace talix {

class FileTextValidator : public QValidator {
    Q_OBJECT
public:
    // The comma's stand-in in the file's texts.
    static constexpr char16_t kCommaStandIn = u'，';

    // parent: the text box it checks, which shows the explanation.
    explicit FileTextValidator(QObject* parent);

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    // A typed or pasted comma became the full-width one.
    void commaReplaced() const;

private:
    void explainComma();
};

} // namespace talix

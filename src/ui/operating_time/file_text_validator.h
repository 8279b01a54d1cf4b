#pragma once
// What may be typed into the operating-time view's text boxes: texts the data
// file can hold. A comma disappears where it is typed (the file's fields are
// separated by commas, and the model drops them anyway); a character the file's
// code page has no form for is refused as it is typed, instead of failing the
// save later.
#include <QValidator>

namespace talix {

class FileTextValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};

} // namespace talix

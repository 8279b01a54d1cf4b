#pragma once
// The information part of the print dialogs: "ﾃﾞｰﾀ情報を印刷する" and the
// editable text printed above the printout. Unchecked, the text box is
// disabled and nothing of it is printed.
#include <QGroupBox>
#include <QStringList>

class QCheckBox;
class QPlainTextEdit;

namespace talix {

class PrintInformationFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PrintInformationFrame(QWidget* parent = nullptr);

    // Replaces the text (and any edit of it); lines may end in CR LF.
    void setInformation(const QString& text);
    // Widens the text box to show its longest line, up to `maximum` pixels.
    void fitWidthToText(int maximum);
    // The lines to print: none while unchecked.
    QStringList printedLines() const;

    QCheckBox* infoSwitch() const { return m_check; }
    QPlainTextEdit* infoText() const { return m_text; }

signals:
    // The text was edited or replaced, or the check box changed.
    void changed();

private:
    QCheckBox* m_check;
    QPlainTextEdit* m_text;
};

} // namespace talix

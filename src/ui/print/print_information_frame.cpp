/*
 * A group box holding a check box and an unwrapped text editor for the information lines to print.
 * The check box enables the editor, and both the toggle and every edit emit changed. printedLines
 * returns the editor's lines, as informationLines splits them, only while the box is checked.
 * setInformation replaces the text, and fitWidthToText sizes the editor to the longest line it
 * then holds.
 */
#include "ui/print/print_information_frame.h"

#include "core/texts.h"
#include "print/print_information.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace talix {
namespace {

constexpr int kShownLines = 8;

} // namespace

PrintInformationFrame::PrintInformationFrame(QWidget* parent)
    : QGroupBox(Texts::dataInformation(), parent),
      m_check(new QCheckBox(Texts::printDataInformation(), this)), m_text(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("infoSection"));
    m_check->setObjectName(QStringLiteral("infoSwitch"));
    m_text->setObjectName(QStringLiteral("infoText"));
    m_check->setChecked(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tall enough for 8 lines of the editor's font plus the frame and the document margin on both
    // sides.
    m_text->setMinimumHeight(m_text->fontMetrics().lineSpacing() * kShownLines + 2 * m_text->frameWidth() +
                             2 * static_cast<int>(m_text->document()->documentMargin()));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_check);
    layout->addWidget(m_text, 1);

    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        m_text->setEnabled(on);
        emit changed();
    });
    connect(m_text, &QPlainTextEdit::textChanged, this, &PrintInformationFrame::changed);
}

void PrintInformationFrame::setInformation(const QString& text) {
    // The box breaks lines at LF only; a CR would show as a line of its own.
    m_text->setPlainText(informationLines(text).join(QLatin1Char('\n')));
}

void PrintInformationFrame::fitWidthToText(int maximum) {
    int longest = 0;
    // Lines are measured as informationLines splits them; the width adds both frames, both
    // margins, the scroll bar and one average character, then is capped, e.g. a 300 px line with
    // 50 px of extras gives 350 unless the maximum is smaller.
    for (const QString& line : informationLines(m_text->toPlainText()))
        longest = std::max(longest, m_text->fontMetrics().horizontalAdvance(line));
    const int chrome = 2 * m_text->frameWidth() + 2 * static_cast<int>(m_text->document()->documentMargin()) +
                       m_text->verticalScrollBar()->sizeHint().width() +
                       m_text->fontMetrics().averageCharWidth();
    m_text->setMinimumWidth(std::min(longest + chrome, maximum));
}

QStringList PrintInformationFrame::printedLines() const {
    // Unchecked means no information lines are printed, so the page estimate counts none.
    if (!m_check->isChecked()) return {};
    return informationLines(m_text->toPlainText());
}

} // namespace talix

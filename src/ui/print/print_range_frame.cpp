/*
 * Builds the range group: two combos sharing one lazy list model, their labels and a page estimate
 * label, laid out in a grid. setEntries gives both combos a new model, sizes them from the last
 * entry's text and applies the initial range. A choice in either combo becomes a new PrintRange
 * through withStart or withEnd. apply stores it, moves both combos to it with their signals
 * blocked and emits rangeChanged. A row maps to a value as firstValue + row.
 */
#include "ui/print/print_range_frame.h"

#include "core/texts.h"
#include "ui/print/drop_down_list_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>

#include <cmath>

namespace talix {
namespace {

// The dropped-down list shows at most this many rows before it scrolls.
constexpr int kVisibleEntries = 20;

// A combo over a very long list: the rows of its list are all alike, the list
// drops down (a menu would measure every entry), and the combo's width comes
// from one text.
QComboBox* makeRangeCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    // The style is parented to the combo, so it is deleted with the combo.
    combo->setStyle(new DropDownListStyle(combo));
    auto* view = new QListView(combo);
    view->setUniformItemSizes(true);
    combo->setView(view);
    // With this policy the width comes from minimumContentsLength, which setEntries sets, and not
    // from a scan of every entry.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMaxVisibleItems(kVisibleEntries);
    return combo;
}

} // namespace

PrintRangeFrame::PrintRangeFrame(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), m_startCombo(makeRangeCombo(this)), m_endCombo(makeRangeCombo(this)),
      m_estimate(new QLabel(this)) {
    m_startCombo->setObjectName(QStringLiteral("listStartCombo"));
    m_endCombo->setObjectName(QStringLiteral("listEndCombo"));
    m_estimate->setObjectName(QStringLiteral("listAllPageNumLabel"));

    auto* startLabel = new QLabel(Texts::start(), this);
    auto* endLabel = new QLabel(Texts::rangeEnd(), this);
    startLabel->setBuddy(m_startCombo);
    endLabel->setBuddy(m_endCombo);

    auto* grid = new QGridLayout(this);
    grid->addWidget(startLabel, 0, 0);
    grid->addWidget(m_startCombo, 0, 1);
    grid->addWidget(endLabel, 1, 0);
    grid->addWidget(m_endCombo, 1, 1);
    grid->addWidget(m_estimate, 1, 2, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    // Room for a five-digit estimate, so that the layout stays put as it changes.
    const QString widest = Texts::approximately() + QStringLiteral(" 99999 ") + Texts::page();
    grid->setColumnMinimumWidth(2, fontMetrics().horizontalAdvance(widest));

    connect(m_startCombo, &QComboBox::currentIndexChanged, this, &PrintRangeFrame::startChosen);
    connect(m_endCombo, &QComboBox::currentIndexChanged, this, &PrintRangeFrame::endChosen);
}

void PrintRangeFrame::setEntries(int firstValue, int count, const RangeListModel::EntryText& text) {
    // The old model stays alive until both combos have been switched to the new one, then it is
    // deleted.
    RangeListModel* old = m_model;
    m_firstValue = firstValue;
    m_model = new RangeListModel(count, text, this);
    {
        // Blocked so that the index changes made by setModel do not reach startChosen or endChosen
        // with the old m_range; apply sets the range afterwards.
        const QSignalBlocker quietStart(m_startCombo);
        const QSignalBlocker quietEnd(m_endCombo);
        m_startCombo->setModel(m_model);
        m_endCombo->setModel(m_model);
    }
    delete old;

    // Wide enough for the last entry, the longest of all.
    if (count > 0) {
        const QFontMetrics metrics = m_startCombo->fontMetrics();
        // Using at least 1 keeps the division from being by zero. Example: a last text 300 px wide
        // with an X of 10 px gives 30 characters, plus 1, so 31.
        const double perCharacter = std::max(1, metrics.horizontalAdvance(QLatin1Char('X')));
        const int characters =
            static_cast<int>(std::ceil(metrics.horizontalAdvance(text(count - 1)) / perCharacter)) + 1;
        m_startCombo->setMinimumContentsLength(characters);
        m_endCombo->setMinimumContentsLength(characters);
    }
    // With count 0 this is initial(first, first − 1); apply then leaves the empty combos alone and
    // still emits the range.
    apply(PrintRange::initial(firstValue, firstValue + count - 1));
}

int PrintRangeFrame::entryCount() const {
    return m_model != nullptr ? m_model->rowCount() : 0;
}

void PrintRangeFrame::setEstimatedPages(int pages) {
    m_estimate->setText(Texts::approximately() + QLatin1Char(' ') + QString::number(pages) +
                        QLatin1Char(' ') + Texts::page());
}

void PrintRangeFrame::startChosen(int row) {
    // A row of −1 means no current entry, for example while a combo is emptied, and is ignored.
    if (row < 0) return;
    // apply then puts both combos on the range that withStart returns, which may differ from the
    // row just chosen.
    apply(m_range.withStart(m_firstValue + row));
}

void PrintRangeFrame::endChosen(int row) {
    if (row < 0) return;
    apply(m_range.withEnd(m_firstValue + row));
}

void PrintRangeFrame::apply(const PrintRange& range) {
    m_range = range;
    if (entryCount() > 0) {
        const QSignalBlocker quietStart(m_startCombo);
        const QSignalBlocker quietEnd(m_endCombo);
        // Values are turned back into rows. Example: with firstValue 1 and a range of 1..100, the
        // combos show rows 0 and 99.
        m_startCombo->setCurrentIndex(range.start - m_firstValue);
        m_endCombo->setCurrentIndex(range.end - m_firstValue);
    }
    // Emitted on every apply, including one with no entries.
    emit rangeChanged(m_range);
}

} // namespace talix

/*
 * Builds the bar texts as plain strings and draws them on the error stream, redrawing only when
 * the text changes. A shorter line is drawn over blanks, so nothing of a longer earlier line
 * remains.
 */
#include "cli/terminal_progress_bar.h"

#include "cli/text_columns.h"
#include "core/format.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

constexpr int kActivityBlock = 6;

} // namespace

QString TerminalProgressBar::line(const QString& label, double percent) {
    // NaN or infinity shows as 0%, and values outside the range are clamped, so filled always
    // stays within 0 to kBarWidth.
    const double p = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    // Truncates: 30% of 30 columns gives 9 '#' and 21 '-'. 99.9% gives 29 '#', so only 100% fills
    // the bar.
    const int filled = static_cast<int>(p / 100.0 * kBarWidth);
    return label + QStringLiteral(" [") + QString(filled, QLatin1Char('#')) +
           QString(kBarWidth - filled, QLatin1Char('-')) + QStringLiteral("] ") +
           padLeft(formatNumber(std::floor(p), u"0"), 3) + QLatin1Char('%');
}

QString TerminalProgressBar::activityLine(const QString& label, int step) {
    // The block runs to the right end and back.
    const int travel = kBarWidth - kActivityBlock;
    // With a bar of 30 and a block of 6, travel is 24, so one round trip takes 48 steps. Step 30
    // gives phase 30 and start 18, on the way back.
    const int phase = step % (2 * travel);
    const int start = phase <= travel ? phase : 2 * travel - phase;
    return label + QStringLiteral(" [") + QString(start, QLatin1Char('-')) +
           QString(kActivityBlock, QLatin1Char('#')) +
           QString(kBarWidth - start - kActivityBlock, QLatin1Char('-')) + QLatin1Char(']');
}

void TerminalProgressBar::show(const QString& label, double percent) {
    draw(line(label, percent));
}

void TerminalProgressBar::showActivity(const QString& label, int step) {
    draw(activityLine(label, step));
}

void TerminalProgressBar::draw(const QString& line) {
    if (!m_enabled || line == m_last) return;
    // Spaces over what is left of a longer previous line.
    const int rest = displayWidth(m_last) - displayWidth(line);
    m_err << '\r' << line << QString(std::max(0, rest), QLatin1Char(' '));
    // A second carriage return and redraw leave the cursor right after the new text rather than
    // after the blanking spaces.
    if (rest > 0) m_err << '\r' << line;
    m_err.flush();
    m_last = line;
}

void TerminalProgressBar::clear() {
    // When nothing was drawn there is nothing to erase, so no carriage return is written.
    if (!m_enabled || m_last.isEmpty()) return;
    m_err << '\r' << QString(displayWidth(m_last), QLatin1Char(' ')) << '\r';
    m_err.flush();
    m_last.clear();
}

} // namespace talix

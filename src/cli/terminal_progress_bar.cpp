#include "cli/terminal_progress_bar.h"

#include "cli/text_columns.h"
#include "core/format.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

constexpr int kActivityBlock = 6;

} // namespace

QString TerminalProgressBar::Line(const QString& label, double percent) {
    const double p = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    const int filled = static_cast<int>(p / 100.0 * kBarWidth);
    return label + QStringLiteral(" [") + QString(filled, QLatin1Char('#')) +
           QString(kBarWidth - filled, QLatin1Char('-')) + QStringLiteral("] ") +
           PadLeft(FormatNumber(std::floor(p), u"0"), 3) + QLatin1Char('%');
}

QString TerminalProgressBar::ActivityLine(const QString& label, int step) {
    // The block runs to the right end and back.
    const int travel = kBarWidth - kActivityBlock;
    const int phase = step % (2 * travel);
    const int start = phase <= travel ? phase : 2 * travel - phase;
    return label + QStringLiteral(" [") + QString(start, QLatin1Char('-')) +
           QString(kActivityBlock, QLatin1Char('#')) +
           QString(kBarWidth - start - kActivityBlock, QLatin1Char('-')) + QLatin1Char(']');
}

void TerminalProgressBar::Show(const QString& label, double percent) {
    Draw(Line(label, percent));
}

void TerminalProgressBar::ShowActivity(const QString& label, int step) {
    Draw(ActivityLine(label, step));
}

void TerminalProgressBar::Draw(const QString& line) {
    if (!enabled_ || line == last_) return;
    // Spaces over what is left of a longer previous line.
    const int rest = DisplayWidth(last_) - DisplayWidth(line);
    err_ << '\r' << line << QString(std::max(0, rest), QLatin1Char(' '));
    if (rest > 0) err_ << '\r' << line;
    err_.flush();
    last_ = line;
}

void TerminalProgressBar::Clear() {
    if (!enabled_ || last_.isEmpty()) return;
    err_ << '\r' << QString(DisplayWidth(last_), QLatin1Char(' ')) << '\r';
    err_.flush();
    last_.clear();
}

} // namespace talix

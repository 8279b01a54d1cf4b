#pragma once
// A one-line progress bar on standard error, redrawn in place with a carriage
// return, for a terminal only: when standard error is not a terminal nothing is
// drawn, so logs and captured output stay clean.
#include <QString>
#include <QTextStream>

namespace talix {

class TerminalProgressBar {
public:
    static constexpr int kBarWidth = 30;

    TerminalProgressBar(QTextStream& err, bool enabled) : err_(err), enabled_(enabled) {}
    ~TerminalProgressBar() { Clear(); }
    TerminalProgressBar(const TerminalProgressBar&) = delete;
    TerminalProgressBar& operator=(const TerminalProgressBar&) = delete;

    bool Enabled() const { return enabled_; }
    // A bar filled to percent (0 to 100).
    void Show(const QString& label, double percent);
    // A bar without a known end: a block that moves one column each step.
    void ShowActivity(const QString& label, int step);
    // Erases the line; the next output starts at its beginning.
    void Clear();

    // "label [#########---------------------]  30%"
    static QString Line(const QString& label, double percent);
    static QString ActivityLine(const QString& label, int step);

private:
    void Draw(const QString& line);

    QTextStream& err_;
    bool enabled_;
    QString last_;
};

} // namespace talix

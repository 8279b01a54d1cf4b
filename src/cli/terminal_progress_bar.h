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

    TerminalProgressBar(QTextStream& err, bool enabled) : m_err(err), m_enabled(enabled) {}
    ~TerminalProgressBar() { clear(); }
    TerminalProgressBar(const TerminalProgressBar&) = delete;
    TerminalProgressBar& operator=(const TerminalProgressBar&) = delete;

    bool enabled() const { return m_enabled; }
    // A bar filled to percent (0 to 100).
    void show(const QString& label, double percent);
    // A bar without a known end: a block that moves one column each step.
    void showActivity(const QString& label, int step);
    // Erases the line; the next output starts at its beginning.
    void clear();

    // "label [#########---------------------]  30%"
    static QString line(const QString& label, double percent);
    static QString activityLine(const QString& label, int step);

private:
    void draw(const QString& line);

    QTextStream& m_err;
    bool m_enabled;
    QString m_last;
};

} // namespace talix

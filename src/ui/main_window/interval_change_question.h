#pragma once
// The question before a new interval is sent to a logger that holds a recording
// never downloaded. The logger keeps no interval of its recorded points: they are
// timed by the interval it holds, so the new one would lose their times. The
// user downloads first (the default), changes the interval and loses the times,
// or cancels (also Esc); nothing is sent until then. A window-modal box titled
// with the application name; the answer comes from the event loop.
#include <QMessageBox>
#include <QPointer>

#include <functional>

namespace talix {

enum class IntervalChangeAnswer { DownloadFirst, ChangeAnyway, Cancel };

class IntervalChangeQuestion {
public:
    // Opens the question over owner; answered is called once, when it closes.
    void ask(QWidget* owner, std::function<void(IntervalChangeAnswer)> answered);
    // The question while it is open.
    QMessageBox* box() const { return m_box; }
    bool isOpen() const;

    // Its text, lines separated by line feeds as the box shows them.
    static QString text();

private:
    QPointer<QMessageBox> m_box;
};

} // namespace talix

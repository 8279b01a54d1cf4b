#pragma once
// One command line of a transaction and the reply stored next to it.
#include <QByteArray>
#include <QString>

namespace talix {

class Command {
public:
    QString line; // the whole line, carriage return included
    QString code; // the command code, used to match the reply
    QString memo;
    // The reply as received, or "TimeOut" / "ComPortError"; empty until stored.
    QString reply;

    // What goes on the wire. Command lines are ASCII.
    QByteArray wireBytes() const { return line.toLatin1(); }
};

} // namespace talix

#pragma once
// One command line of a transaction and the reply stored next to it.
#include <QByteArray>
#include <QString>

namespace talix {

class Class_CommOneParameter {
public:
    QString OutCommand_STR; // the whole line, carriage return included
    QString OutComNumber;   // the command code, used to match the reply
    QString OutComMemo;
    // The reply as received, or "TimeOut" / "ComPortError"; empty until stored.
    QString InCommand_STR;

    // What goes on the wire. Command lines are ASCII.
    QByteArray OutCommand() const { return OutCommand_STR.toLatin1(); }
};

} // namespace talix

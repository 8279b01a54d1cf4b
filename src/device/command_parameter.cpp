/*
 * Appends one command line, with its number and memo, to the end of the list, so Count grows by
 * one and the new item sits at that index.
 */
#include "device/command_parameter.h"

namespace talix {

void Class_CommandParameter::Add_OutCommand(const QString& comNum, const QString& outCom,
                                            const QString& outMemo) {
    Class_CommOneParameter item;
    item.OutCommand_STR = outCom;
    item.OutComNumber = comNum;
    item.OutComMemo = outMemo;
    items_.push_back(std::move(item));
}

} // namespace talix

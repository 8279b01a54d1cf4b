/*
 * Appends one command line, with its code and memo, to the end of the transaction's list.
 */
#include "device/transaction.h"

namespace talix {

void Transaction::addCommand(const QString& comNum, const QString& outCom, const QString& outMemo) {
    Command item;
    item.line = outCom;
    item.code = comNum;
    item.memo = outMemo;
    m_items.push_back(std::move(item));
}

} // namespace talix

/*
 * Decides, from text alone, whether a tape still has a total due and how a block is closed.
 */
#include "interest/tapeappendprotocol.h"

#include "interest/tapecolumns.h"

bool TapeAppendProtocol::needsEquals(const QString& tape)
{
    const QString tail = tape.right(4);
    return !tail.startsWith(QLatin1Char('='));
}

QString TapeAppendProtocol::closed(const QString& block)
{
    return block + TapeColumns::kLineBreak + TapeColumns::kBlockLine + TapeColumns::kLineBreak;
}

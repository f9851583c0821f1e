#pragma once

#include "platform/numbertext.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

class MessageBoxes;
class MessageTable;

// The grouping command: adds up the interest blocks the interest calculators wrote on the tape
// and builds the summary block (initial values, interest, final amounts) that goes below them.
// The amounts are read back from the tape text, so this works on whatever the tape holds.
class TapeGrouping
{
public:
    // Sums in ten-thousandths, the precision the amounts are kept in.
    struct Sums {
        qint64 initialValues = 0;
        qint64 interest = 0;
        qint64 finalAmounts = 0;
    };

    // Labels come from messages in its current language, amounts are read and formatted with
    // numberText, and a tape that cannot be read is reported on boxes.
    TapeGrouping(const MessageTable& messages, const NumberText& numberText, MessageBoxes& boxes);

    // The three sums over every interest block of tape; nullopt when a block cannot be read
    // (an amount that is not a number, a block without its interest or final amount, a sum
    // too large to print exactly). Each block's amounts are taken from within that block,
    // whatever order its lines come in.
    std::optional<Sums> sumBlocks(const QString& tape) const;

    // The nine summary lines, each 26 characters and CR LF, in the current language.
    QString summaryBlock(const Sums& sums) const;

    // sumBlocks and summaryBlock together: the block to append. When the tape cannot be read,
    // "Invalid Data! Operation aborted." has been shown (stop icon) and the result is nullopt:
    // the command then stops, leaving the tape and the calculation untouched.
    std::optional<QString> summaryFor(const QString& tape) const;

private:
    std::optional<qint64> readAmount(QStringView field) const;
    QString amountLine(qint64 tenThousandths) const;

    const MessageTable& m_messages;
    NumberText m_numberText;
    MessageBoxes& m_boxes;
};

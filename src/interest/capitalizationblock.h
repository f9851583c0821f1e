#pragma once

#include "interest/financingvariant.h"
#include "interest/interestnumbers.h"

#include <QDate>
#include <QString>

struct AppValues;
class MessageTable;

// The capitalisation block that savings and the cheque discount put on the tape
// (LancarCapitalizacaoNaFita): the inputs, the opening line, one line pair per whole month with
// the balance rounded to the cent every month, the days left over, and the total interest.
class CapitalizationBlock
{
public:
    CapitalizationBlock(const MessageTable& messages, const AppValues& values, const NumberText& numbers,
                        FinancingVariant variant);

    // All five are shown as given (initial and final are money texts). The last line (the total
    // interest) has no CR LF: the tape-append protocol closes the block (TapeLine::closed).
    QString build(const QString& initial, const QString& rate, const QString& days, const QString& final,
                  const QDate& start) const;

private:
    const MessageTable& m_messages;
    const AppValues& m_values;
    InterestNumbers m_numbers;
    FinancingVariant m_variant;
};

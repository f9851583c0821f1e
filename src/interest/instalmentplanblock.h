#pragma once

#include "interest/financingboxes.h"
#include "interest/financingvariant.h"
#include "interest/interestnumbers.h"

#include <QDate>
#include <QString>

struct AppValues;
class MessageTable;

// The instalment plan that a financing window writes onto the tape when it closes after a
// successful calculation: the inputs, then period by period the balance, the period's interest,
// the balance with interest and the instalment taken from it, then what is left and the totals.
//
// The plan is worked out again from the boxes rather than taken from the solver, so that it shows
// exactly what the boxes say (frmJuro2 recomputes its due dates by the same rule, with the
// day the window closes as today).
class InstalmentPlanBlock
{
public:
    InstalmentPlanBlock(const MessageTable& messages, const AppValues& values, const NumberText& numbers,
                        FinancingVariant variant);

    // The block's lines, each ending in CR LF except the last one (the final amount), whose CR LF
    // and block-end line the tape-append protocol adds (TapeLine::closed).
    QString build(const FinancingBoxes& boxes, const QDate& today) const;

private:
    QString periodText(int k, double days, const QString& daysText, int periodDays) const;

    const MessageTable& m_messages;
    const AppValues& m_values;
    InterestNumbers m_numbers;
    FinancingVariant m_variant;
};

/*
 * Builds the text of a capitalisation tape block from the money, rate and day texts a tool hands
 * on. It writes labelled, right-aligned values first, then a calculation section showing the
 * starting line, one line pair per 30-day month, and a line for any days left with the end date.
 * It closes with the total interest.
 */
#include "interest/capitalizationblock.h"

#include "core/tapeline.h"
#include "interest/interestmessages.h"
#include "interest/shortdate.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"

#include <cmath>

CapitalizationBlock::CapitalizationBlock(const MessageTable& messages, const AppValues& values,
                                         const NumberText& numbers, FinancingVariant variant)
    : m_messages(messages), m_values(values), m_numbers(numbers), m_variant(variant)
{
}

QString CapitalizationBlock::build(const QString& initial, const QString& rate, const QString& days,
                                   const QString& final, const QDate& start) const
{
    using namespace InterestMessages;
    const InterestNumbers& num = m_numbers;
    const QString nl = TapeLine::kLineBreak.toString();
    auto label = [this](int group) { return TapeLine::label(m_messages.TextoRecurso(group)); };
    auto dateText = [this](const QDate& date) { return ShortDate::format(date, m_values.FormatoData); };
    // frmJuro2 is only offered in Portuguese, so its words are.
    const bool english = m_variant == FinancingVariant::Juro && m_values.Idioma == 2;

    const double rateValue = num.number(rate).value_or(0.0);
    const double dayCount = num.number(days).value_or(0.0);
    // Days split as CapitalizarJuro splits them: 45 gives months 1 and rest 15, and 60 gives
    // months 2 and rest 0.
    const int months = static_cast<int>(std::floor(dayCount / 30));
    const int rest = static_cast<int>(std::nearbyint(dayCount - months * 30.0));

    QString block;
    block += TapeLine::blockEnd();
    block += label(kLabelInitialValue) + nl;
    block += TapeLine::rightAligned(initial, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelDays) + nl;
    block += TapeLine::rightAligned(days, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelFinalAmount) + nl;
    block += TapeLine::rightAligned(final, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelMonthlyRate) + nl;
    block += TapeLine::rightAligned(rate, 23) + QStringLiteral(" % ") + nl;
    block +=
        english ? QStringLiteral(" =========== CALCULATION =") : QStringLiteral(" =============== CÁLCULO =");
    block += nl;
    block += QStringLiteral(" ") + dateText(start) + TapeLine::rightAligned(initial, 15) +
             QStringLiteral(" +") + nl;

    // The balance shown is rounded to the cent every month, so its last month may differ by a
    // few cents from the final value, which is not.
    const QString r7 = rate.left(7);
    QString balance = initial;
    for (int month = 1; month <= months; ++month) {
        const double open = num.number(balance).value_or(0.0);
        balance = num.money(open + open * rateValue / 100);
        block += QString(13 - r7.size(), QLatin1Char(' ')) +
                 (english ? QStringLiteral("30 days (") : QStringLiteral("30 dias (")) + r7 +
                 QStringLiteral("%) =") + nl;
        // The T total marker goes on the last month only when no leftover days follow; otherwise
        // the leftover line carries it.
        const bool last = month == months && rest == 0;
        block +=
            TapeLine::rightAligned(balance, 24) + (last ? QStringLiteral(" T") : QStringLiteral(" +")) + nl;
    }
    if (rest != 0) {
        // The leftover rate is simple interest for the rest days: 2% over 15 days shows 1, cut to
        // seven characters like the monthly rate.
        const QString restRate = num.plain(rateValue / 30 * rest).left(7);
        block += QString(13 - restRate.size(), QLatin1Char(' ')) + num.format(rest, QStringLiteral("00")) +
                 (english ? QStringLiteral(" days (") : QStringLiteral(" dias (")) + restRate +
                 QStringLiteral("%) =") + nl;
        // The end date adds the whole days to start, and it is shown only on the leftover line.
        const QDate end = start.addDays(static_cast<qint64>(std::floor(dayCount)));
        block += QStringLiteral(" ") + dateText(end) + TapeLine::rightAligned(final, 15) +
                 QStringLiteral(" T") + nl;
    }
    block += nl;
    block += label(kLabelTotalInterest) + nl;
    // Total interest is final less initial, with unreadable texts counting as 0. The block ends
    // without a trailing line break.
    const double interest = num.number(final).value_or(0.0) - num.number(initial).value_or(0.0);
    block += TapeLine::rightAligned(num.money(interest), 25) + QStringLiteral(" ");
    return block;
}

#include "interest/capitalizationblock.h"

#include "interest/interestmessages.h"
#include "interest/shortdate.h"
#include "interest/tapecolumns.h"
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
    const QString& nl = TapeColumns::kLineBreak;
    auto label = [this](int group) { return TapeColumns::label(m_messages.TextoRecurso(group)); };
    auto dateText = [this](const QDate& date) { return ShortDate::format(date, m_values.FormatoData); };
    // frmJuro2 is only offered in Portuguese, so its words are.
    const bool english = m_variant == FinancingVariant::Juro && m_values.Idioma == 2;

    const double rateValue = num.number(rate).value_or(0.0);
    const double dayCount = num.number(days).value_or(0.0);
    const int months = static_cast<int>(std::floor(dayCount / 30));
    const int rest = static_cast<int>(std::nearbyint(dayCount - months * 30.0));

    QString block;
    block += TapeColumns::kBlockLine + nl;
    block += label(kLabelInitialValue) + nl;
    block += TapeColumns::right(initial, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelDays) + nl;
    block += TapeColumns::right(days, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelFinalAmount) + nl;
    block += TapeColumns::right(final, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelMonthlyRate) + nl;
    block += TapeColumns::right(rate, 23) + QStringLiteral(" % ") + nl;
    block +=
        english ? QStringLiteral(" =========== CALCULATION =") : QStringLiteral(" =============== CÁLCULO =");
    block += nl;
    block +=
        QStringLiteral(" ") + dateText(start) + TapeColumns::right(initial, 15) + QStringLiteral(" +") + nl;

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
        const bool last = month == months && rest == 0;
        block += TapeColumns::right(balance, 24) + (last ? QStringLiteral(" T") : QStringLiteral(" +")) + nl;
    }
    if (rest != 0) {
        const QString restRate = num.plain(rateValue / 30 * rest).left(7);
        block += QString(13 - restRate.size(), QLatin1Char(' ')) + num.format(rest, QStringLiteral("00")) +
                 (english ? QStringLiteral(" days (") : QStringLiteral(" dias (")) + restRate +
                 QStringLiteral("%) =") + nl;
        const QDate end = start.addDays(static_cast<qint64>(std::floor(dayCount)));
        block +=
            QStringLiteral(" ") + dateText(end) + TapeColumns::right(final, 15) + QStringLiteral(" T") + nl;
    }
    block += nl;
    block += label(kLabelTotalInterest) + nl;
    const double interest = num.number(final).value_or(0.0) - num.number(initial).value_or(0.0);
    block += TapeColumns::right(num.money(interest), 25) + QStringLiteral(" ");
    return block;
}

/*
 * Builds the text of an instalment plan for the tape from a financing window's boxes. It writes
 * the labelled inputs and a calculation heading, then four lines per instalment: the opening
 * balance, the period with its rate, the balance with interest, and the instalment taken off it.
 * It ends with the balance left, the total interest and the final amount. build calls periodText
 * for the nine-character period name on each period's second line. The Juro2 variant adds due
 * dates from DueDateSchedule and fills each instalment line with dots.
 */
#include "interest/instalmentplanblock.h"

#include "core/tapeline.h"
#include "interest/duedateschedule.h"
#include "interest/interestmessages.h"
#include "interest/shortdate.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"

#include <cmath>

namespace
{

const QChar kOrdinal(0x00AA); // "ª"

} // namespace

InstalmentPlanBlock::InstalmentPlanBlock(const MessageTable& messages, const AppValues& values,
                                         const NumberText& numbers, FinancingVariant variant)
    : m_messages(messages), m_values(values), m_numbers(numbers), m_variant(variant)
{
}

// The nine characters that name period k: its length in days, or "à vista" for a first
// instalment paid on the loan day.
QString InstalmentPlanBlock::periodText(int k, double days, const QString& daysText, int periodDays) const
{
    // A language value of 2 gives English units, but only for the Juro variant; Juro2 always uses
    // the Portuguese words below.
    const bool english = m_values.Idioma == 2;
    if (m_variant == FinancingVariant::Juro) {
        const QString unit = english ? QStringLiteral(" days") : QStringLiteral(" dias");
        // Every branch returns nine characters, for example "  30" plus " dias".
        if (k > 1)
            return QStringLiteral("  30") + unit;
        if (days == 0)
            return TapeLine::fitted(m_messages.TextoRecurso(InterestMessages::kInCash), 9);
        return TapeLine::rightAligned(daysText, 4) + unit;
    }
    // frmJuro2 is only offered in Portuguese, so its words are.
    if (k > 1) {
        // A periodDays of -1 means build found no due-day length for this period, so a standard
        // 30-day month is shown.
        if (periodDays < 0)
            return QStringLiteral(" 30 dias ");
        // For example, a 31-day period becomes " 31 dias ".
        return TapeLine::rightAligned(m_numbers.format(periodDays, QStringLiteral("00")), 3) +
               QStringLiteral(" dias ");
    }
    if (days == 0)
        return QStringLiteral(" à vista ");
    return TapeLine::rightAligned(daysText, 3) + QStringLiteral(" dias ");
}

QString InstalmentPlanBlock::build(const FinancingBoxes& b, const QDate& today) const
{
    using namespace InterestMessages;
    const InterestNumbers& num = m_numbers;
    const bool juro2 = m_variant == FinancingVariant::Juro2;
    const QString nl = TapeLine::kLineBreak.toString();
    auto label = [this](int group) { return TapeLine::label(m_messages.TextoRecurso(group)); };
    auto dateText = [this](const QDate& date) { return ShortDate::format(date, m_values.FormatoData); };

    // Boxes that cannot be read count as zero here, so the plan still builds.
    const double rate = num.number(b.txtJuroAp).value_or(0.0);
    const double days = num.number(b.txtDias).value_or(0.0);
    const double count = num.number(b.txtParcelas).value_or(0.0);
    const double rounded = std::nearbyint(count);
    // The count is rounded the same way as InstalmentSolver's toByte. A count outside 0 to 255
    // gives n = 0, so no period lines are written.
    const int n = (rounded >= 0 && rounded <= 255) ? static_cast<int>(rounded) : 0;

    QString block;
    block += TapeLine::blockEnd();
    block += label(kLabelInitialValue) + nl;
    block += TapeLine::rightAligned(b.txtValVista, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelCount) + nl;
    block += TapeLine::rightAligned(b.txtParcelas, 23) + QStringLiteral(" x ") + nl;
    block += label(kLabelInstalment) + nl;
    block += TapeLine::rightAligned(b.txtValPrest, 25) + QStringLiteral(" ") + nl;
    block += label(kLabelMonthlyRate) + nl;
    block += TapeLine::rightAligned(b.txtJuroAp, 23) + QStringLiteral(" % ") + nl;
    if (!juro2 && m_values.Idioma == 2)
        block += QStringLiteral(" =========== CALCULATION =") + nl;
    else
        block += QStringLiteral(" =============== CÁLCULO =") + nl;
    if (juro2)
        block += QStringLiteral(" ") + dateText(today) + TapeLine::rightAligned(b.txtValVista, 15) +
                 QStringLiteral(" T") + nl;
    else
        block += TapeLine::rightAligned(b.txtValVista, 24) + QStringLiteral(" T") + nl;

    // A due day is read only for Juro2 with a non-empty box; 0 means there is no due-day schedule.
    const int dueDay =
        juro2 && !b.txtDiaVct.isEmpty() ? static_cast<int>(num.number(b.txtDiaVct).value_or(0.0)) : 0;
    const QList<QDate> dueDates =
        juro2 ? DueDateSchedule::dueDates(today, static_cast<qint64>(std::llround(days)), dueDay, n)
              : QList<QDate>();

    // The balance is carried at full precision and only shown as money.
    QString balance = b.txtValVista;
    for (int k = 1; k <= n; ++k) {
        // -1 stays unless a due-day period length is found below; periodText reads it.
        int periodDays = -1;
        QString rateText = b.txtJuroAp;
        if (k == 1) {
            // A first period of another length gets the monthly rate pro rata. For example, 2%
            // over 45 days gives 3%.
            if (days != 30)
                rateText = num.plain(rate / 30 * days);
        } else if (dueDay > 0) {
            // A later period's length is the number of days between consecutive due dates. At 2% a
            // month, a 31-day period gives about 2.0667%.
            periodDays = static_cast<int>(dueDates[k - 2].daysTo(dueDates[k - 1]));
            rateText = num.plain(rate / 30 * periodDays);
        }
        // Only eight characters of the rate are shown. pad keeps the pad and rate eleven wide, for
        // example three spaces before "2.066666". The calculation still reads the full rateText.
        const QString r8 = rateText.left(8);
        const QString pad(11 - r8.size(), QLatin1Char(' '));
        const QString period = periodText(k, days, b.txtDias, periodDays);
        const double periodRate = num.number(rateText).value_or(0.0);
        const double open = num.number(balance).value_or(0.0);
        // In Juro2, instalment 1 pays txt1Parcela rather than the fixed instalment.
        const QString& paymentText = (juro2 && k == 1) ? b.txt1Parcela : b.txtValPrest;
        const double payment = num.number(paymentText).value_or(0.0);

        block += TapeLine::rightAligned(num.money(balance), 24) + QStringLiteral(" +") + nl;
        if (juro2)
            block += period + pad + QStringLiteral(" (") + r8 + QStringLiteral("%) =") + nl;
        else
            block += pad + period + QStringLiteral(" (") + r8 + QStringLiteral("%) =") + nl;
        const QString withInterest = num.money(open * (1 + periodRate / 100));
        if (juro2)
            block += QStringLiteral(" ") + dateText(dueDates[k - 1]) +
                     TapeLine::rightAligned(withInterest, 15) + QStringLiteral(" -") + nl;
        else
            block += TapeLine::rightAligned(withInterest, 24) + QStringLiteral(" -") + nl;
        // Numbers the instalment with three digits and the ordinal mark, for example "001ª".
        const QString number = num.format(k, QStringLiteral("000")) + kOrdinal;
        const QChar fill = juro2 ? QLatin1Char('.') : QLatin1Char(' ');
        block += QStringLiteral(" ") + number + TapeLine::rightAligned(paymentText, 19, fill) +
                 QStringLiteral(" =") + nl;

        // This follows the recurrence of InstalmentSolver::Search::balance. The balance is carried
        // through its plain text between periods, so each line reads what a box would hold.
        balance = num.plain(open * (periodRate / 100 + 1) - payment);
    }

    // The balance left after the last instalment, marked T like the starting total.
    block += TapeLine::rightAligned(num.money(balance), 24) + QStringLiteral(" T") + nl;
    block += nl;
    block += label(kLabelTotalInterest) + nl;
    block += TapeLine::rightAligned(b.txtJuroTot, 25) + QStringLiteral(" ") + nl;
    block += nl;
    block += label(kLabelFinalAmount) + nl;
    // This last line has no line break.
    block += TapeLine::rightAligned(b.txtValFinal, 25) + QStringLiteral(" ");
    return block;
}

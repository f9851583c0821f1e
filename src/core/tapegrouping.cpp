#include "core/tapegrouping.h"

#include "core/coremessages.h"
#include "core/tapeline.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/moneyformat.h"

#include <QtNumeric>

#include <cmath>

namespace
{

using namespace CoreMessages;

constexpr int kAmountWidth = TapeLine::kWidth - 1; // an amount line: the amount, then one blank
constexpr QLatin1StringView kCrLf("\r\n");
constexpr QLatin1StringView kRuleLine(" -------------------------");

// The largest amount in ten-thousandths that still reads back exactly: a sum is printed
// through a double, which holds 15 significant digits, so cents are capped at 15 digits.
constexpr qint64 kLargestPrintableCents = 999999999999999;

// Where a label line ending in labelLine starts its label, searching from `from`; -1 when
// there is none. Only blanks may stand before the label on its line, so one label's text
// ending another label, or standing in some other line, is not taken for it.
qsizetype findLabelLine(const QString& tape, const QString& labelLine, qsizetype from)
{
    for (qsizetype at = tape.indexOf(labelLine, from); at >= 0; at = tape.indexOf(labelLine, at + 1)) {
        qsizetype lineStart = at;
        while (lineStart > 0 && tape[lineStart - 1] == u' ')
            --lineStart;
        if (lineStart == 0 || tape[lineStart - 1] == u'\n')
            return at;
    }
    return -1;
}

qint64 roundedToCents(qint64 tenThousandths)
{
    qint64 cents = tenThousandths / 100;
    const qint64 rest = tenThousandths % 100;
    if (rest >= 50)
        ++cents;
    else if (rest <= -50)
        --cents;
    return cents;
}

} // namespace

TapeGrouping::TapeGrouping(const MessageTable& messages, const NumberText& numberText, MessageBoxes& boxes)
    : m_messages(messages), m_numberText(numberText), m_boxes(boxes)
{
}

std::optional<qint64> TapeGrouping::readAmount(QStringView field) const
{
    const std::optional<double> value = m_numberText.toNumber(field);
    if (!value)
        return std::nullopt;
    // Through the decimal the user reads, not the binary double, so 1234,56 is exactly
    // 12345600 ten-thousandths.
    const QString text = m_numberText.format(*value, u"0.0000");
    qint64 result = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            continue;
        if (qMulOverflow(result, qint64(10), &result) ||
            qAddOverflow(result, qint64(c.unicode() - u'0'), &result))
            return std::nullopt;
    }
    return text.startsWith(u'-') ? -result : result;
}

std::optional<TapeGrouping::Sums> TapeGrouping::sumBlocks(const QString& tape) const
{
    const QString initialLabel = m_messages.TextoRecurso(kInitialValueLabel);
    const QString interestLabel = m_messages.TextoRecurso(kTotalInterestLabel);
    const QString finalLabel = m_messages.TextoRecurso(kFinalAmountLabel);
    Sums sums;
    if (initialLabel.isEmpty())
        return sums;
    const QString initialLine = initialLabel + kCrLf;
    const QString interestLine = interestLabel + kCrLf;
    const QString finalLine = finalLabel + kCrLf;
    const QString blockEnd = QLatin1Char('\n') + TapeLine::blockEnd().chopped(TapeLine::kLineBreak.size());

    auto amountAfter = [&](qsizetype labelAt, const QString& labelLine) {
        return readAmount(QStringView(tape).mid(labelAt + labelLine.size(), TapeLine::kWidth));
    };

    qsizetype scan = 0;
    while (scan < tape.size()) {
        const qsizetype initialAt = findLabelLine(tape, initialLine, scan);
        if (initialAt < 0)
            break;
        const qsizetype inside = initialAt + initialLine.size();

        // A block runs to its end line. An instalment plan lists its interest before its final
        // amount, a savings report after it; reading both within the block sums either kind
        // right, and a block that lost a line is refused instead of borrowing the next one's.
        qsizetype blockLimit = tape.size();
        const qsizetype endAt = tape.indexOf(blockEnd, inside);
        if (endAt >= 0)
            blockLimit = endAt;
        const qsizetype nextInitialAt = findLabelLine(tape, initialLine, inside);
        if (nextInitialAt >= 0 && nextInitialAt < blockLimit)
            blockLimit = nextInitialAt;

        if (interestLabel.isEmpty() || finalLabel.isEmpty())
            return std::nullopt;
        const qsizetype interestAt = findLabelLine(tape, interestLine, inside);
        const qsizetype finalAt = findLabelLine(tape, finalLine, inside);
        if (interestAt < 0 || interestAt >= blockLimit || finalAt < 0 || finalAt >= blockLimit)
            return std::nullopt;

        const std::optional<qint64> initial = amountAfter(initialAt, initialLine);
        const std::optional<qint64> interest = amountAfter(interestAt, interestLine);
        const std::optional<qint64> finalAmount = amountAfter(finalAt, finalLine);
        if (!initial || !interest || !finalAmount)
            return std::nullopt;
        if (qAddOverflow(sums.initialValues, *initial, &sums.initialValues) ||
            qAddOverflow(sums.interest, *interest, &sums.interest) ||
            qAddOverflow(sums.finalAmounts, *finalAmount, &sums.finalAmounts))
            return std::nullopt;

        scan = blockLimit;
    }

    for (const qint64 sum : {sums.initialValues, sums.interest, sums.finalAmounts}) {
        const qint64 cents = roundedToCents(sum);
        if (cents > kLargestPrintableCents || cents < -kLargestPrintableCents)
            return std::nullopt;
    }
    return sums;
}

QString TapeGrouping::amountLine(qint64 tenThousandths) const
{
    const double amount = static_cast<double>(roundedToCents(tenThousandths)) / 100.0;
    // Every tape line keeps its width: undo cuts whole lines by length.
    return TapeLine::fitted(FormatarValor(m_numberText, amount), kAmountWidth) + u' ' + kCrLf;
}

QString TapeGrouping::summaryBlock(const Sums& sums) const
{
    auto labelLine = [this](int group) { return TapeLine::label(m_messages.TextoRecurso(group)) + kCrLf; };
    QString block;
    block += labelLine(kSummaryTitle);
    block += kRuleLine + kCrLf;
    block += labelLine(kSummaryInitial);
    block += amountLine(sums.initialValues);
    block += labelLine(kSummaryInterest);
    block += amountLine(sums.interest);
    block += labelLine(kSummaryFinal);
    block += amountLine(sums.finalAmounts);
    block += TapeLine::blockEnd();
    return block;
}

std::optional<QString> TapeGrouping::summaryFor(const QString& tape) const
{
    const std::optional<Sums> sums = sumBlocks(tape);
    if (!sums) {
        m_boxes.show(m_messages.TextoRecurso(kInvalidData), MessageBoxes::Buttons::Ok,
                     MessageBoxes::Icon::Critical);
        return std::nullopt;
    }
    return summaryBlock(*sums);
}

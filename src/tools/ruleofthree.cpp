/*
 * Checks and solves the compound rule of three over six rows of text. check walks the rows in the
 * order its messages are met. rowsTakingPart and questionSubjects feed the window's questions.
 * solve multiplies each row's factors into a dividend and a divisor, and resultText writes their
 * quotient as an amount of at most four decimals.
 */
#include "tools/ruleofthree.h"

#include <cmath>

namespace
{

// The result is carried as a four-decimal fixed-point amount; beyond its range there is none.
constexpr double kLargestResult = 922337203685477.5807;

} // namespace

RuleOfThree::RuleOfThree(const NumberText& numbers) : m_numbers(numbers)
{
}

RuleOfThree::Check RuleOfThree::check(const Rows& rows) const
{
    Check result;
    const std::optional<double> first = m_numbers.toNumber(rows[0].baseValue);
    const std::optional<double> second = m_numbers.toNumber(rows[1].baseValue);
    // Only rows 0 and 1 are tested here; a base of 0 passes this test but is not counted as
    // positive below.
    if (!first || !second || *first < 0 || *second < 0) {
        result.messageGroup = kBaseMissing;
        result.focus = Focus::BaseValue;
        result.focusRow = 0;
        return result;
    }

    int positiveBaseValues = 0;
    for (int i = 0; i < kRowCount; ++i) {
        const Row& row = rows[i];
        if (!m_numbers.isNumeric(row.newValue) && row.newValueEnabled && !row.unknown) {
            result.messageGroup = kOnlyUnknownEmpty;
            result.focus = Focus::NewValue;
            result.focusRow = i;
            return result;
        }
        // When several rows are marked, the last one met becomes the unknown.
        if (row.unknown)
            result.unknownRow = i;
        const std::optional<double> base = m_numbers.toNumber(row.baseValue);
        if (base && *base > 0)
            ++positiveBaseValues;
    }
    if (positiveBaseValues < 2) {
        result.messageGroup = kTooFewConditions;
        return result;
    }
    if (result.unknownRow < 0)
        result.messageGroup = kNoUnknown;
    return result;
}

QList<int> RuleOfThree::rowsTakingPart(const Rows& rows)
{
    QList<int> taking;
    for (int i = 0; i < kRowCount; ++i) {
        if (!rows[i].description.isEmpty())
            taking.append(i);
    }
    return taking;
}

QPair<QString, QString> RuleOfThree::questionSubjects(const Rows& rows, int row, int unknown)
{
    if (row < 0 || row >= kRowCount || unknown < 0 || unknown >= kRowCount)
        return {};
    return {rows[row].description.toUpper(), rows[unknown].mirror.toUpper()};
}

std::optional<double> RuleOfThree::solve(const Rows& rows, int unknown) const
{
    if (unknown < 0 || unknown >= kRowCount)
        return std::nullopt;
    double dividend = 1.0;
    double divisor = 1.0;
    auto multiply = [this](double& product, const QString& text) {
        if (const std::optional<double> factor = m_numbers.toNumber(text))
            product *= *factor;
    };
    // In the carpenters example, with Yes for every row, the divisor is 8*5*6 = 240 and the
    // dividend 5*10*8*12 = 4800, giving 20 closets.
    for (const int i : rowsTakingPart(rows)) {
        const Row& row = rows[i];
        // The unknown's own new value is emptied before the first product is taken.
        const QString newValue = i == unknown ? QString() : row.newValue;
        if (i != unknown && row.direct) {
            multiply(divisor, row.baseValue);
            if (!newValue.isEmpty())
                multiply(dividend, newValue);
        } else {
            if (!newValue.isEmpty())
                multiply(divisor, newValue);
            multiply(dividend, row.baseValue);
        }
    }
    // Products of many large values overflow to infinity, and those give no result.
    if (!std::isfinite(dividend) || !std::isfinite(divisor))
        return std::nullopt;
    return safeDivide(dividend, divisor);
}

QString RuleOfThree::resultText(const Rows& rows, int unknown) const
{
    const std::optional<double> value = solve(rows, unknown);
    // The bound is (2^63 - 1) ten-thousandths, the largest count a signed 64-bit integer holds.
    if (!value || std::fabs(*value) > kLargestResult)
        return QString();
    // Ten-thousandths, halves to the even digit (1/32 is 0.0312), as the fixed-point amount
    // the result has always been carried in; the default rounding mode of nearbyint does that.
    const double scaled = std::nearbyint(*value * 10000.0);
    // The first bound times 10000 can still round to 2^63 in double, which a qint64 cannot hold,
    // so the cast is guarded again.
    if (!(std::fabs(scaled) < 9223372036854775808.0)) // 2^63
        return QString();
    const qint64 count = static_cast<qint64>(scaled);
    const quint64 magnitude = count < 0 ? quint64(-count) : quint64(count);
    QString text;
    if (count < 0)
        text += u'-';
    text += QString::number(magnitude / 10000);
    QString fraction = QString::number(magnitude % 10000).rightJustified(4, u'0');
    // 2.5 scales to 25000, giving "2" and "5000", and the fraction is trimmed to "5". A value of
    // -0.00004 rounds to 0 and gets no minus sign.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += m_numbers.decimalSymbol() + fraction;
    return text;
}

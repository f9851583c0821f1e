#include "tools/datecalculator.h"

#include "core/tapeline.h"

#include <cmath>

namespace
{

// The summary's own layout is 24 characters a line; the tape keeps every line at its full
// width (undo cuts whole lines by length), so each line is made up to that width.

// Longer than any addition the calendar can hold; beyond it no final date is formed.
constexpr double kLongestAddition = 4.0e6;

QString blanks(qsizetype count)
{
    return QString(std::max<qsizetype>(count, 0), u' ');
}

QString tapeLine(const QString& text)
{
    return text + blanks(TapeLine::kWidth - text.size()) + TapeLine::kLineBreak.toString();
}

// A count line: the word, then the count ending in the line's 23rd column and a blank.
QString countLine(qsizetype room, const QString& word, const QString& count)
{
    return tapeLine(blanks(room - count.size()) + word + count + u' ');
}

} // namespace

DateCalculator::DateCalculator(const DateText& dates, const NumberText& numbers)
    : m_dates(dates), m_numbers(numbers)
{
}

DateCalculator::Boxes DateCalculator::openingBoxes(QDate today) const
{
    Boxes boxes;
    boxes.initialDate = m_dates.format(today);
    boxes.finalDate = m_dates.format(today);
    return boxes;
}

DateCalculator::DateCheck DateCalculator::validateDate(const QString& text, QDate today) const
{
    QString candidate = text;
    // The places not typed yet count as blanks, so "12/05/____" is read as "12/05/    ".
    const qsizetype firstFree = candidate.indexOf(u'_');
    if (firstFree > 0)
        candidate = candidate.left(firstFree) + blanks(10 - firstFree);

    if (const std::optional<QDate> date = m_dates.parse(candidate, today))
        return {true, m_dates.format(*date)};
    if (candidate == m_dates.emptyMask())
        return {true, candidate};
    return {false, m_dates.emptyMask()};
}

DateCalculator::Outcome DateCalculator::leaveDateBox(Boxes& boxes, int index, QDate today) const
{
    Outcome outcome;
    QString& box = index == 0 ? boxes.initialDate : boxes.finalDate;
    const DateCheck check = validateDate(box, today);
    box = check.text;
    if (!check.accepted) {
        outcome.messages.append(kWrongDate);
        outcome.focus = index == 0 ? Focus::InitialDate : Focus::FinalDate;
    }
    if (!m_dates.isDate(boxes.initialDate, today))
        boxes.initialDate = m_dates.format(today);
    return outcome;
}

void DateCalculator::clearResults(Boxes& boxes)
{
    boxes.years.clear();
    boxes.months.clear();
    boxes.weeks.clear();
    boxes.days.clear();
    boxes.leapDays.clear();
}

double DateCalculator::countValue(const QString& text) const
{
    return m_numbers.toNumber(text).value_or(0.0);
}

DateCalculator::Outcome DateCalculator::calculate(Boxes& boxes, Button button, QDate today) const
{
    Outcome outcome = leaveDateBox(boxes, 0, today);
    const Outcome finalCheck = leaveDateBox(boxes, 1, today);
    outcome.messages += finalCheck.messages;
    if (finalCheck.focus != Focus::Unchanged)
        outcome.focus = finalCheck.focus;

    // A final date on the screen makes this a difference: the counts start afresh. Without one
    // the counts are the duration to add.
    if (m_dates.isDate(boxes.finalDate, today))
        clearResults(boxes);
    for (QString* count : {&boxes.years, &boxes.months, &boxes.weeks, &boxes.days}) {
        if (!m_numbers.isNumeric(*count))
            *count = QStringLiteral("0");
    }

    double duration = std::nearbyint(365.0 * countValue(boxes.years));
    duration = std::nearbyint(duration + 30.0 * countValue(boxes.months));
    duration = std::nearbyint(duration + 7.0 * countValue(boxes.weeks));
    duration = std::nearbyint(duration + countValue(boxes.days));

    const std::optional<QDate> initial = m_dates.parse(boxes.initialDate, today);
    const QString finalBeforeAddition = boxes.finalDate;
    if (duration != 0.0 && initial && std::fabs(duration) <= kLongestAddition) {
        // An addition that leaves the calendar writes nothing, and the missing final date is
        // then reported like any other.
        if (const std::optional<QDate> final =
                DateArithmetic::addDays(*initial, static_cast<qint64>(duration)))
            boxes.finalDate = m_dates.format(*final);
    }

    std::optional<QDate> final = m_dates.parse(boxes.finalDate, today);
    if (!initial || !final || boxes.finalDate.size() <= 7) {
        outcome.messages.append(kCheckFields);
        outcome.focus = Focus::Years;
        return outcome;
    }
    if (*final < *initial) {
        outcome.messages.append(kFinalBeforeInitial);
        return outcome;
    }

    DateArithmetic::Unit unit = DateArithmetic::Unit::Years;
    switch (button) {
    case Button::Months:
        unit = DateArithmetic::Unit::Months;
        break;
    case Button::Weeks:
        unit = DateArithmetic::Unit::Weeks;
        break;
    case Button::Days:
        unit = DateArithmetic::Unit::Days;
        break;
    case Button::Years:
    case Button::FinalDate:
        break;
    }

    // An addition of whole years lands on the same day of the month: one more day for every
    // 29 February it passes. The years box then reads 0 until the span is broken down below.
    const qint64 span = initial->daysTo(*final);
    if (unit == DateArithmetic::Unit::Years && span >= DateArithmetic::kShortestYearSpan &&
        countValue(boxes.years) != 0.0) {
        const std::optional<QDate> adjusted = DateArithmetic::adjustForLeapDays(*initial, span);
        if (!adjusted) {
            boxes.finalDate = finalBeforeAddition;
            outcome.messages.append(kCheckFields);
            outcome.focus = Focus::Years;
            return outcome;
        }
        final = adjusted;
        boxes.finalDate = m_dates.format(*final);
        boxes.years = QStringLiteral("0");
    }

    const DateArithmetic::Difference difference = DateArithmetic::difference(*initial, *final, unit);
    boxes.years = QString::number(difference.counts.years);
    boxes.months = QString::number(difference.counts.months);
    boxes.weeks = QString::number(difference.counts.weeks);
    boxes.leapDays = QString::number(difference.leapDays);
    boxes.days = QString::number(difference.counts.days);
    outcome.focus = Focus::Years;
    return outcome;
}

DateCalculator::Summary DateCalculator::closingSummary(Boxes& boxes, quint8 idioma, QDate today) const
{
    Summary summary;
    summary.messages = leaveDateBox(boxes, 0, today).messages;

    const double total = NumberText::leadingValue(boxes.years) + NumberText::leadingValue(boxes.months) +
                         NumberText::leadingValue(boxes.weeks) + NumberText::leadingValue(boxes.days);
    if (m_dates.isDate(boxes.initialDate, today) && m_dates.isDate(boxes.finalDate, today) &&
        boxes.finalDate != boxes.initialDate && total != 0.0) {
        summary.tapeBlock = summaryBlock(boxes, idioma);
        boxes.finalDate = m_dates.emptyMask();
    }
    return summary;
}

QString DateCalculator::summaryBlock(const Boxes& boxes, quint8 idioma)
{
    const bool english = idioma == 2;
    QString block;
    block += tapeLine(blanks(9) + u'[' + boxes.finalDate + QStringLiteral("] - "));
    block += tapeLine(blanks(9) + u'[' + boxes.initialDate + QStringLiteral("] = "));
    if (NumberText::leadingValue(boxes.years) != 0.0)
        block +=
            countLine(15, english ? QStringLiteral(" years: ") : QStringLiteral("  anos: "), boxes.years);
    if (NumberText::leadingValue(boxes.months) != 0.0)
        block +=
            countLine(14, english ? QStringLiteral(" months: ") : QStringLiteral("  meses: "), boxes.months);
    if (NumberText::leadingValue(boxes.weeks) != 0.0)
        block +=
            countLine(13, english ? QStringLiteral("   weeks: ") : QStringLiteral(" semanas: "), boxes.weeks);
    if (NumberText::leadingValue(boxes.days) != 0.0)
        block += countLine(16, english ? QStringLiteral(" days: ") : QStringLiteral(" dias: "), boxes.days);
    block += TapeLine::blockEnd();
    return block;
}

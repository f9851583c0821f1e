/*
 * Holds the date calculator window's state and applies its rules: two masked date boxes, a weekday
 * name for each, four count texts and the leap-day text. A click, a focus loss or the unload
 * copies this state into a DateCalculator::Boxes, lets the calculator change that copy, then
 * writes it back through show. Each date box change made through setDateText, or by an edit that
 * reports a change, ends in dateChanged, which refreshes that box's weekday and the unit buttons'
 * flag. Form_Load must come first, since every parse reads m_today.
 */
#include "tools/dateform.h"

#include "platform/numbertext.h"

DateForm::DateForm(const DateCalculator& calculator, const QLocale& locale)
    : m_calculator(calculator), m_locale(locale), m_dates{DateMaskBox(calculator.dates().separator()),
                                                          DateMaskBox(calculator.dates().separator())}
{
}

void DateForm::Form_Load(QDate today)
{
    m_today = today;
    const QString todayText = m_calculator.dates().format(today);
    setDateText(kInitial, todayText);
    setDateText(kFinal, todayText);
    m_counts = {};
    m_leapDays.clear();
}

QString DateForm::headerText(const QString& prefix) const
{
    return prefix + m_calculator.dates().format(m_today) + u'\n' +
           m_locale.toString(m_today, QLocale::LongFormat);
}

bool DateForm::leapDaysShown() const
{
    return NumberText::leadingValue(m_leapDays) != 0.0;
}

void DateForm::setDateText(int index, const QString& text)
{
    m_dates[index].setText(text);
    dateChanged(index);
}

void DateForm::dateChanged(int index)
{
    const std::optional<QDate> date = m_calculator.dates().parse(m_dates[index].text(), m_today);
    m_weekdays[index] = date ? m_locale.dayName(date->dayOfWeek(), QLocale::LongFormat) : QString();
    // The flag follows only the box changed last: a date typed into the final box enables the
    // buttons even while the initial box holds none.
    m_unitsEnabled = date.has_value();
}

void DateForm::setDateCursor(int index, int cursor, int selection)
{
    m_dates[index].setCursor(cursor, selection);
}

void DateForm::typeInDate(int index, QChar digit)
{
    // The counts and leap days are emptied even when the box refuses the digit.
    LimparResultados();
    if (m_dates[index].typeDigit(digit))
        dateChanged(index);
}

void DateForm::backspaceInDate(int index)
{
    if (m_dates[index].backspace())
        dateChanged(index);
}

void DateForm::deleteInDate(int index)
{
    if (m_dates[index].deleteForward())
        dateChanged(index);
}

void DateForm::dateGotFocus(int index)
{
    const DateText& dates = m_calculator.dates();
    // Today goes into the final box only when the initial box is not today and the final box holds
    // no date; with today initial and a mask final, the mask stays so the counts can be added.
    if (index == kFinal && m_dates[kInitial].text() != dates.format(m_today) &&
        !dates.isDate(m_dates[kFinal].text(), m_today))
        setDateText(kFinal, dates.format(m_today));
    m_dates[index].selectAll();
}

DateCalculator::Outcome DateForm::dateLostFocus(int index)
{
    DateCalculator::Boxes b = boxes();
    const DateCalculator::Outcome outcome = m_calculator.leaveDateBox(b, index, m_today);
    show(b);
    return outcome;
}

void DateForm::countKeyPress(int keyAscii)
{
    // Emptying the final date box makes the next click add the counts instead of computing a span.
    if (keyAscii != 13)
        setDateText(kFinal, QString());
}

void DateForm::setCount(Count which, const QString& text)
{
    m_counts[int(which)] = text;
}

DateCalculator::Outcome DateForm::click(DateCalculator::Button button)
{
    DateCalculator::Boxes b = boxes();
    const DateCalculator::Outcome outcome = m_calculator.calculate(b, button, m_today);
    show(b);
    return outcome;
}

DateCalculator::Summary DateForm::Form_Unload(quint8 idioma)
{
    DateCalculator::Boxes b = boxes();
    DateCalculator::Summary summary = m_calculator.closingSummary(b, idioma, m_today);
    show(b);
    return summary;
}

void DateForm::LimparResultados()
{
    m_counts = {};
    m_leapDays.clear();
}

DateCalculator::Boxes DateForm::boxes() const
{
    return {m_dates[kInitial].text(),
            m_dates[kFinal].text(),
            m_counts[int(Count::Years)],
            m_counts[int(Count::Months)],
            m_counts[int(Count::Weeks)],
            m_counts[int(Count::Days)],
            m_leapDays};
}

void DateForm::show(const DateCalculator::Boxes& b)
{
    // A date box written with the text it holds does not change, so its rules do not run.
    if (b.initialDate != m_dates[kInitial].text())
        setDateText(kInitial, b.initialDate);
    if (b.finalDate != m_dates[kFinal].text())
        setDateText(kFinal, b.finalDate);
    // The array's order matches Count, so m_counts[int(Count::Weeks)] reads back b.weeks.
    m_counts = {b.years, b.months, b.weeks, b.days};
    m_leapDays = b.leapDays;
}

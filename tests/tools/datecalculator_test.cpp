/*
 * Tests the date calculator on the dialog's boxes held as plain text. It covers each button's
 * effect on the seven boxes, the messages and focus each press reports, and the checking and
 * completion of typed dates. It also covers leaving a date box, the opening values and the summary
 * block written on closing. The fixture fixes today at 2026-03-15 and a dd/mm/yyyy format, so
 * completed years and substituted dates are predictable. Boxes and message lists are compared
 * through describe strings, so a failure shows every box at once and the order of messages counts.
 */
#include "tools/datecalculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

using Boxes = DateCalculator::Boxes;
using Button = DateCalculator::Button;
using Focus = DateCalculator::Focus;

// The empty date box as its mask shows it. The calculator leaves it both in an untyped box and in
// place of a date it has refused.
const QString kMask = u"__/__/____"_s;

// The order follows the Boxes fields: both dates, the four counts, then the leap-day box.
std::string describe(const Boxes& b)
{
    return QStringLiteral("initial=[%1] final=[%2] years=[%3] months=[%4] weeks=[%5] days=[%6] leap=[%7]")
        .arg(b.initialDate, b.finalDate, b.years, b.months, b.weeks, b.days, b.leapDays)
        .toStdString();
}

// Message groups in the order the calculator raised them, each followed by a space; an empty list
// gives an empty string.
std::string describe(const QList<int>& messages)
{
    std::string out;
    for (const int group : messages)
        out += std::to_string(group) + " ";
    return out;
}

class DateCalculatorTest : public ::testing::Test
{
protected:
    // The dates the calculator completes or substitutes in these tests come from this day, which
    // is passed to each call.
    const QDate m_today{2026, 3, 15};
    DateCalculator m_calculator{DateText(u"dd/mm/yyyy"_s, u'/'), NumberText(u',', u'.')};
};

// Before is what the boxes hold when the button is pressed and after is what calculate leaves in
// them; messages must match in order.
struct ClickCase {
    const char* name;
    Boxes before;
    Button button;
    Boxes after;
    QList<int> messages;
    Focus focus;
};

TEST_F(DateCalculatorTest, Calculate_FillsTheBoxesAsEachButtonPrescribes)
{
    // The difference buttons rewrite all counts from the two dates, replacing the old ones, and
    // put the leap days taken out in the last box. FinalDate adds the counts to the initial date,
    // then fills the boxes with the years breakdown of the resulting span. So 12 months become 360
    // days, from 2003-06-01 to 2004-05-26, shown as 0 years, 11 months, 4 weeks and 2 days with no
    // leap day. The Months button does the same when the final box is the mask.
    const std::vector<ClickCase> cases = {
        {"difference in years, old counts replaced",
         {u"01/03/2004"_s, u"15/06/2010"_s, u"7"_s, u"7"_s, u"7"_s, u"7"_s, u"9"_s},
         Button::Years,
         {u"01/03/2004"_s, u"15/06/2010"_s, u"6"_s, u"3"_s, u"2"_s, u"2"_s, u"1"_s},
         {},
         Focus::Years},
        {"difference in months",
         {u"01/03/2004"_s, u"15/06/2010"_s, {}, {}, {}, {}, {}},
         Button::Months,
         {u"01/03/2004"_s, u"15/06/2010"_s, u"0"_s, u"76"_s, u"2"_s, u"3"_s, u"0"_s},
         {},
         Focus::Years},
        {"difference in weeks",
         {u"01/03/2004"_s, u"15/06/2010"_s, {}, {}, {}, {}, {}},
         Button::Weeks,
         {u"01/03/2004"_s, u"15/06/2010"_s, u"0"_s, u"0"_s, u"328"_s, u"1"_s, u"0"_s},
         {},
         Focus::Years},
        {"difference in days",
         {u"01/03/2004"_s, u"15/06/2010"_s, {}, {}, {}, {}, {}},
         Button::Days,
         {u"01/03/2004"_s, u"15/06/2010"_s, u"0"_s, u"0"_s, u"0"_s, u"2297"_s, u"0"_s},
         {},
         Focus::Years},
        {"365 days holding a leap day",
         {u"01/01/2004"_s, u"31/12/2004"_s, {}, {}, {}, {}, {}},
         Button::Years,
         {u"01/01/2004"_s, u"31/12/2004"_s, u"0"_s, u"11"_s, u"4"_s, u"6"_s, u"1"_s},
         {},
         Focus::Years},
        {"361 days are not searched for leap days",
         {u"01/01/2004"_s, u"27/12/2004"_s, {}, {}, {}, {}, {}},
         Button::Years,
         {u"01/01/2004"_s, u"27/12/2004"_s, u"0"_s, u"11"_s, u"4"_s, u"3"_s, u"0"_s},
         {},
         Focus::Years},
        {"leap day on the initial date is not counted",
         {u"29/02/2004"_s, u"01/03/2005"_s, {}, {}, {}, {}, {}},
         Button::Years,
         {u"29/02/2004"_s, u"01/03/2005"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s},
         {},
         Focus::Years},
        {"add one year",
         {u"01/06/2003"_s, kMask, u"1"_s, {}, {}, {}, {}},
         Button::FinalDate,
         {u"01/06/2003"_s, u"01/06/2004"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s},
         {},
         Focus::Years},
        {"add two years from 28 February",
         {u"28/02/2003"_s, kMask, u"2"_s, {}, {}, {}, {}},
         Button::FinalDate,
         {u"28/02/2003"_s, u"28/02/2005"_s, u"2"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s},
         {},
         Focus::Years},
        {"add 1 year, 2 months, 1 week, 3 days",
         {u"01/06/2003"_s, kMask, u"1"_s, u"2"_s, u"1"_s, u"3"_s, {}},
         Button::FinalDate,
         {u"01/06/2003"_s, u"10/08/2004"_s, u"1"_s, u"2"_s, u"1"_s, u"3"_s, u"1"_s},
         {},
         Focus::Years},
        {"add 12 months: no leap-day adjustment",
         {u"01/06/2003"_s, kMask, {}, u"12"_s, {}, {}, {}},
         Button::FinalDate,
         {u"01/06/2003"_s, u"26/05/2004"_s, u"0"_s, u"11"_s, u"4"_s, u"2"_s, u"0"_s},
         {},
         Focus::Years},
        {"add 12 months with the months button",
         {u"01/06/2003"_s, kMask, {}, u"12"_s, {}, {}, {}},
         Button::Months,
         {u"01/06/2003"_s, u"26/05/2004"_s, u"0"_s, u"11"_s, u"4"_s, u"2"_s, u"0"_s},
         {},
         Focus::Years},
        {"add five years over two leap days",
         {u"01/03/1999"_s, kMask, u"5"_s, {}, {}, {}, {}},
         Button::FinalDate,
         {u"01/03/1999"_s, u"01/03/2004"_s, u"5"_s, u"0"_s, u"0"_s, u"0"_s, u"2"_s},
         {},
         Focus::Years},
        {"same date in both boxes",
         {u"15/06/2010"_s, u"15/06/2010"_s, {}, {}, {}, {}, {}},
         Button::Years,
         {u"15/06/2010"_s, u"15/06/2010"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s},
         {},
         Focus::Years},
        {"nothing to add and no final date",
         {u"15/06/2010"_s, kMask, {}, u"0"_s, {}, {}, {}},
         Button::FinalDate,
         {u"15/06/2010"_s, kMask, u"0"_s, u"0"_s, u"0"_s, u"0"_s, {}},
         {DateCalculator::kCheckFields},
         Focus::Years},
        {"final date before the initial date",
         {u"15/06/2010"_s, u"01/03/2004"_s, u"5"_s, {}, {}, {}, u"1"_s},
         Button::Years,
         {u"15/06/2010"_s, u"01/03/2004"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, {}},
         {DateCalculator::kFinalBeforeInitial},
         Focus::Unchanged},
        {"wrong final date",
         {u"15/06/2010"_s, u"31/02/2004"_s, {}, {}, {}, {}, {}},
         Button::Years,
         {u"15/06/2010"_s, kMask, u"0"_s, u"0"_s, u"0"_s, u"0"_s, {}},
         {DateCalculator::kWrongDate, DateCalculator::kCheckFields},
         Focus::Years},
        {"partly typed initial date becomes today",
         {u"1_/__/____"_s, kMask, {}, {}, {}, {}, {}},
         Button::FinalDate,
         {u"15/03/2026"_s, kMask, u"0"_s, u"0"_s, u"0"_s, u"0"_s, {}},
         {DateCalculator::kWrongDate, DateCalculator::kCheckFields},
         Focus::Years},
        {"final date typed up to the month",
         {u"01/01/2026"_s, u"12/05/____"_s, {}, {}, {}, {}, {}},
         Button::Days,
         {u"01/01/2026"_s, u"12/05/2026"_s, u"0"_s, u"0"_s, u"0"_s, u"131"_s, u"0"_s},
         {},
         Focus::Years},
        {"addition past the last year",
         {u"31/12/9500"_s, kMask, u"999"_s, {}, {}, {}, {}},
         Button::FinalDate,
         {u"31/12/9500"_s, kMask, u"999"_s, u"0"_s, u"0"_s, u"0"_s, {}},
         {DateCalculator::kCheckFields},
         Focus::Years},
        {"leap-day adjustment past the last year",
         {u"01/01/9996"_s, kMask, u"4"_s, {}, {}, {}, {}},
         Button::FinalDate,
         {u"01/01/9996"_s, kMask, u"4"_s, u"0"_s, u"0"_s, u"0"_s, {}},
         {DateCalculator::kCheckFields},
         Focus::Years},
    };
    // On a refusal the counts read 0 and the leap-day box is emptied. A refused date goes back to
    // the mask, or to today for the initial box, and kWrongDate comes before kCheckFields. Only a
    // final date before the initial one leaves focus where it was; every other case here sends
    // focus to the years box.
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes boxes = c.before;
        // A final date typed as 12/05/____ takes today's year, 2026, which gives 31 + 28 + 31 + 30
        // + 11 = 131 days from 01/01/2026.
        const DateCalculator::Outcome outcome = m_calculator.calculate(boxes, c.button, m_today);
        EXPECT_EQ(describe(c.after), describe(boxes));
        EXPECT_EQ(describe(c.messages), describe(outcome.messages));
        EXPECT_EQ(static_cast<int>(c.focus), static_cast<int>(outcome.focus));
    }
}

TEST_F(DateCalculatorTest, Calculate_AfterAnAdditionTheSameBoxesGiveTheSameSpan)
{
    // 1 year, 2 months, 1 week and 3 days from 2003-06-01 ends on 10/08/2004 with one leap day.
    // Pressing Years on that result must give back the same counts and leap day, so addition and
    // difference agree.
    Boxes boxes{u"01/06/2003"_s, kMask, u"1"_s, u"2"_s, u"1"_s, u"3"_s, {}};
    m_calculator.calculate(boxes, Button::FinalDate, m_today);
    const Boxes afterAddition = boxes;
    m_calculator.calculate(boxes, Button::Years, m_today);
    EXPECT_EQ(describe(afterAddition), describe(boxes));
}

// Result is the text the box should hold afterwards: the completed date, or the mask when the text
// is refused.
struct ValidateCase {
    const char* name;
    QString text;
    bool accepted;
    QString result;
};

TEST_F(DateCalculatorTest, ValidateDate_RewritesDatesKeepsTheMaskAndRefusesTheRest)
{
    // A two-digit year is completed, here 03 becoming 2003, and a missing year is taken from
    // today. A day alone, a single digit, a day the month lacks, or a year under 100 is refused.
    // The untouched mask is accepted as it is, so an empty box is not an error.
    const std::vector<ValidateCase> cases = {
        {"complete date", u"05/06/2010"_s, true, u"05/06/2010"_s},
        {"two-digit year", u"05/06/03__"_s, true, u"05/06/2003"_s},
        {"typed up to the month", u"12/05/____"_s, true, u"12/05/2026"_s},
        {"untouched mask", kMask, true, kMask},
        {"only a day", u"12/__/____"_s, false, kMask},
        {"one digit", u"1_/__/____"_s, false, kMask},
        {"no such day", u"31/04/2010"_s, false, kMask},
        {"year before the calendar", u"01/01/0099"_s, false, kMask},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DateCalculator::DateCheck check = m_calculator.validateDate(c.text, m_today);
        EXPECT_EQ(c.accepted, check.accepted);
        EXPECT_EQ(c.result.toStdString(), check.text.toStdString());
    }
}

TEST_F(DateCalculatorTest, LeaveDateBox_InitialDateAlwaysEndsHoldingADate)
{
    Boxes boxes{u"12/__/____"_s, u"12/__/____"_s, {}, {}, {}, {}, {}};
    // Leaving box 1 with only a day typed refuses it. The final box returns to the mask,
    // kWrongDate is raised and focus goes back to the final date box.
    DateCalculator::Outcome outcome = m_calculator.leaveDateBox(boxes, 1, m_today);
    EXPECT_EQ(describe({DateCalculator::kWrongDate}), describe(outcome.messages));
    EXPECT_EQ(static_cast<int>(Focus::FinalDate), static_cast<int>(outcome.focus));
    EXPECT_EQ(kMask.toStdString(), boxes.finalDate.toStdString());
    // Whichever box was left, an initial date box without a date gets today.
    EXPECT_EQ("15/03/2026", boxes.initialDate.toStdString());

    boxes.finalDate = kMask;
    // A final box on the mask is accepted on leaving, with no message.
    outcome = m_calculator.leaveDateBox(boxes, 1, m_today);
    EXPECT_TRUE(outcome.messages.isEmpty());
    EXPECT_EQ(kMask.toStdString(), boxes.finalDate.toStdString());
}

TEST_F(DateCalculatorTest, OpeningBoxes_ShowTodayInBothDateBoxes)
{
    // Both date boxes start on today, and every count box, including the leap-day box, starts
    // empty.
    const Boxes boxes = m_calculator.openingBoxes(m_today);
    EXPECT_EQ(describe(Boxes{u"15/03/2026"_s, u"15/03/2026"_s, {}, {}, {}, {}, {}}), describe(boxes));
}

// Each line is 26 characters ending in CR LF. The block holds the final date with a minus, the
// initial date with an equals sign, one right-aligned line per count, then a rule of 25 equals
// signs. The leap-day count is not written, even when its box holds 1.
const QString kPortugueseSummary = u"         [15/06/2010] -   \r\n"
                                   u"         [01/03/2004] =   \r\n"
                                   u"                anos: 6   \r\n"
                                   u"               meses: 3   \r\n"
                                   u"             semanas: 2   \r\n"
                                   u"                dias: 2   \r\n"
                                   u" =========================\r\n"_s;

const QString kEnglishSummary = u"         [15/06/2010] -   \r\n"
                                u"         [01/03/2004] =   \r\n"
                                u"               years: 6   \r\n"
                                u"              months: 3   \r\n"
                                u"               weeks: 2   \r\n"
                                u"                days: 2   \r\n"
                                u" =========================\r\n"_s;

// Idioma picks the words: 2 gives English, and 1, 3 and 4 give Portuguese. An empty block means
// nothing is written.
struct SummaryCase {
    const char* name;
    quint8 idioma;
    Boxes boxes;
    QString block;
};

TEST_F(DateCalculatorTest, ClosingSummary_WritesTheDatesAndTheCountsThatAreNotZero)
{
    const Boxes example{u"01/03/2004"_s, u"15/06/2010"_s, u"6"_s, u"3"_s, u"2"_s, u"2"_s, u"1"_s};
    // A count of 0 or an empty count drops its line. Nothing is written when the final box is the
    // mask, when every count is zero or empty, or when both dates are the same, even if a count
    // box holds a number.
    const std::vector<SummaryCase> cases = {
        {"Portuguese", 1, example, kPortugueseSummary},
        {"English", 2, example, kEnglishSummary},
        {"Spanish takes the Portuguese words", 3, example, kPortugueseSummary},
        {"French takes the Portuguese words", 4, example, kPortugueseSummary},
        {"only a day count",
         1,
         {u"01/03/2004"_s, u"15/06/2010"_s, u"0"_s, u"0"_s, u"0"_s, u"2297"_s, u"0"_s},
         u"         [15/06/2010] -   \r\n"
         u"         [01/03/2004] =   \r\n"
         u"             dias: 2297   \r\n"
         u" =========================\r\n"_s},
        {"final date box on the mask", 1, {u"01/03/2004"_s, kMask, u"6"_s, u"3"_s, u"2"_s, u"2"_s, {}}, {}},
        {"every count zero or empty", 1, {u"01/03/2004"_s, u"15/06/2010"_s, u"0"_s, {}, u"0"_s, {}, {}}, {}},
        {"same date in both boxes", 1, {u"01/03/2004"_s, u"01/03/2004"_s, u"1"_s, {}, {}, {}, {}}, {}},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes boxes = c.boxes;
        // The boxes are passed by reference because closingSummary may change them; no case here
        // raises a message.
        const DateCalculator::Summary summary = m_calculator.closingSummary(boxes, c.idioma, m_today);
        EXPECT_EQ(c.block.toStdString(), summary.tapeBlock.toStdString());
        EXPECT_TRUE(summary.messages.isEmpty());
        // Writing the summary empties the final date box; otherwise it stays as it was.
        const QString expectedFinal = c.block.isEmpty() ? c.boxes.finalDate : kMask;
        EXPECT_EQ(expectedFinal.toStdString(), boxes.finalDate.toStdString());
    }
}

TEST_F(DateCalculatorTest, ClosingSummary_WrongInitialDateIsReportedAndReplacedByToday)
{
    // The partly typed initial date raises kWrongDate and is read as today, 15/03/2026. The block
    // still shows 16 + 30 + 31 + 15 = 92 days from it to 15/06/2026.
    Boxes boxes{u"1_/__/____"_s, u"15/06/2026"_s, {}, {}, {}, u"92"_s, {}};
    const DateCalculator::Summary summary = m_calculator.closingSummary(boxes, 1, m_today);
    EXPECT_EQ(describe({DateCalculator::kWrongDate}), describe(summary.messages));
    EXPECT_EQ(u"         [15/06/2026] -   \r\n"
              u"         [15/03/2026] =   \r\n"
              u"               dias: 92   \r\n"
              u" =========================\r\n"_s.toStdString(),
              summary.tapeBlock.toStdString());
}

TEST_F(DateCalculatorTest, SummaryBlock_KeepsEveryLineAtTheTapesWidth)
{
    // The widest dates and counts are used here: years 0100 and 9999 and counts of up to seven
    // digits, which every 26-character line must still hold.
    const Boxes widest{u"01/01/0100"_s, u"31/12/9999"_s, u"9899"_s, u"120000"_s,
                       u"516557"_s,     u"9999999"_s,    {}};
    // Both idioma 1 and 2 are checked because the English and Portuguese labels differ in length.
    for (const quint8 idioma : {quint8(1), quint8(2)}) {
        SCOPED_TRACE(idioma);
        const QStringList lines = DateCalculator::summaryBlock(widest, idioma).split(u"\r\n"_s);
        ASSERT_EQ(8, lines.size()); // seven lines and what follows the last CR LF
        EXPECT_TRUE(lines.last().isEmpty());
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(26, lines[i].size()) << "[" << lines[i].toStdString() << "]";
    }
}

} // namespace

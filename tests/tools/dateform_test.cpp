/*
 * Drives DateForm, a date window built on a DateCalculator, through its handlers: load, typing
 * into the two date mask boxes, count key presses, focus changes, unit button clicks and unload.
 * After each step it checks what the form exposes: box texts, weekdays, counts, leap-day labels
 * and button enabling. Every test starts from the fixture's Form_Load with a fixed day, and the
 * table test reloads before each case so no case sees what another left. Dates are typed through
 * setDateCursor and typeInDate, so the mask box's place-by-place editing rules apply just as they
 * do for a user.
 */
#include "tools/dateform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

using Count = DateForm::Count;
using Focus = DateCalculator::Focus;
// Indexes of the two date boxes; every accessor here that takes an int box index is given one of
// these two.
constexpr int kInitial = DateForm::kInitial;
constexpr int kFinal = DateForm::kFinal;

// The date window's rules on a day-first format, the English weekdays and Sunday 15/03/2026.
class DateFormTest : public ::testing::Test
{
public:
    // Loading in the constructor puts today in both boxes before any test body runs, so tests that
    // need other dates type over it.
    DateFormTest() { form.Form_Load(today); }

    // A whole date typed over the box's selected text, as after focusing it.
    void typeDate(int index, const char* digits)
    {
        // Cursor 0 with a selection of 10 covers the whole ten-place box, so the first digit
        // replaces only the first place and each later digit fills the next place, stepping over
        // the separators.
        form.setDateCursor(index, 0, 10);
        for (const char* d = digits; *d; ++d)
            form.typeInDate(index, QChar::fromLatin1(*d));
    }
    void typeCount(Count which, const QString& text)
    {
        // Each character goes through countKeyPress before setCount stores the whole text; the
        // enabling test shows it is this key path that empties the final date.
        for (const QChar c : text)
            form.countKeyPress(c.unicode());
        form.setCount(which, text);
    }

    // Sunday 15/03/2026; the weekday and header expectations depend on this exact day.
    const QDate today{2026, 3, 15};
    // Day-first slash format, comma decimal and dot grouping, and a UK English locale, which
    // supplies the weekday and month names seen in the header.
    DateForm form{DateCalculator(DateText(u"dd/mm/yyyy"_s, u'/'), NumberText(u',', u'.')),
                  QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

TEST_F(DateFormTest, Load_TodayInBothBoxesWithItsWeekdayAndTheUnitButtons)
{
    for (const int i : {kInitial, kFinal}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(form.dateBox(i).text(), u"15/03/2026"_s);
        EXPECT_EQ(form.weekday(i), u"Sunday"_s);
    }
    EXPECT_TRUE(form.unitButtonsEnabled());
    EXPECT_FALSE(form.leapDaysShown());
    // The label passed in prefixes the short date, then a newline and the long form with weekday,
    // day, month name and year.
    EXPECT_EQ(form.headerText(u"Today: "_s), u"Today: 15/03/2026\nSunday, 15 March 2026"_s);
}

// One row of the enabling table: an action applied after a fresh load, then the expected button
// state and final weekday; an empty weekday means the final box holds no date.
struct EnablingCase {
    const char* name;
    std::function<void(DateFormTest&, DateForm&)> act;
    bool unitsEnabled;
    QString finalWeekday;
};

TEST_F(DateFormTest, Buttons_FollowWhetherTheChangedBoxHoldsADate)
{
    // Trace of the "35" case: typing 3 over the selected 15/03/2026 gives 35/03/2026 with the
    // cursor at 1, and typing 5 leaves the same text with the cursor at 3; day 35 does not exist,
    // so the buttons are off while the final box keeps its Sunday.
    const std::vector<EnablingCase> cases = {
        {"a new final date", [](DateFormTest& t, DateForm&) { t.typeDate(kFinal, "31122004"); }, true,
         u"Friday"_s},
        {"the final date emptied by Backspace",
         [](DateFormTest&, DateForm& f) {
             // Cursor 1 with no selection, then Backspace: the first digit and everything after it
             // are cleared back to the mask, so the final box holds no date.
             f.setDateCursor(kFinal, 1, 0);
             f.backspaceInDate(kFinal);
         },
         false, QString()},
        {"a digit in a count box empties the final date",
         [](DateFormTest& t, DateForm&) { t.typeCount(Count::Days, u"5"_s); }, false, QString()},
        {"Enter in a count box leaves the final date",
         [](DateFormTest&, DateForm& f) { f.countKeyPress(13); }, true, u"Sunday"_s},
        {"a day that does not exist in the initial box",
         [](DateFormTest& t, DateForm&) { t.typeDate(kInitial, "35"); }, false, u"Sunday"_s},
        {"the final date typed again after a count emptied it",
         [](DateFormTest& t, DateForm&) {
             // The count digit empties the final date first; typing it again must bring the
             // buttons back, 01/01/2030 being a Tuesday.
             t.typeCount(Count::Years, u"1"_s);
             t.typeDate(kFinal, "01012030");
         },
         true, u"Tuesday"_s},
    };
    for (const EnablingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reload before every case so each action starts from today in both boxes and the buttons
        // enabled.
        form.Form_Load(today);
        c.act(*this, form);
        EXPECT_EQ(form.unitButtonsEnabled(), c.unitsEnabled);
        EXPECT_EQ(form.weekday(kFinal), c.finalWeekday);
    }
}

TEST_F(DateFormTest, DateDigit_ClearsTheResultsButBackspaceDoesNot)
{
    // From 01/01/2004 to 31/12/2004 the span includes 29/02/2004; the Years click reports one leap
    // day and shows its label.
    typeDate(kInitial, "01012004");
    typeDate(kFinal, "31122004");
    form.click(DateCalculator::Button::Years);
    ASSERT_EQ(form.leapDays(), u"1"_s);
    ASSERT_TRUE(form.leapDaysShown());

    // Cursor at the end with no selection: Backspace takes the last year digit, yet the Days count
    // of 6 left by the Years click and the leap-day label both survive.
    form.setDateCursor(kFinal, 10, 0);
    form.backspaceInDate(kFinal);
    EXPECT_EQ(form.count(Count::Days), u"6"_s);
    EXPECT_TRUE(form.leapDaysShown());

    // A digit typed at the start, by contrast, empties every count and the leap-day result and
    // hides the label.
    form.setDateCursor(kFinal, 0, 0);
    form.typeInDate(kFinal, u'2');
    for (const Count c : {Count::Years, Count::Months, Count::Weeks, Count::Days})
        EXPECT_EQ(form.count(c), QString());
    EXPECT_EQ(form.leapDays(), QString());
    EXPECT_FALSE(form.leapDaysShown());
}

// The label follows the count alone: the second case still spans 29/02/2004, but its count is 0
// and the label stays hidden.
TEST_F(DateFormTest, LeapDayLabels_ShownOnlyForACountOtherThanZero)
{
    struct Case {
        const char* initial;
        const char* final;
        DateCalculator::Button button;
        QString leapDays;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"01012004", "31122004", DateCalculator::Button::Years, u"1"_s, true},
        {"01012004", "27122004", DateCalculator::Button::Years, u"0"_s, false},
        {"01032004", "15062010", DateCalculator::Button::Months, u"0"_s, false},
    };
    // No reload between cases; typeDate replaces the whole text of each box, so earlier dates
    // leave nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.final);
        typeDate(kInitial, c.initial);
        typeDate(kFinal, c.final);
        form.click(c.button);
        EXPECT_EQ(form.leapDays(), c.leapDays);
        EXPECT_EQ(form.leapDaysShown(), c.shown);
    }
}

TEST_F(DateFormTest, FinalGotFocus_TodayOnTheMaskUnlessTheInitialDateIsToday)
{
    // The count digit empties the final box, while the initial box still holds today.
    typeCount(Count::Days, u"3"_s);
    form.dateGotFocus(kFinal);
    EXPECT_EQ(form.dateBox(kFinal).text(), u"__/__/____"_s) << "the initial date is today";

    typeDate(kInitial, "01012004");
    // Now the initial date differs from today, so focusing the final box fills today, selects all
    // ten characters and turns the unit buttons back on.
    form.dateGotFocus(kFinal);
    EXPECT_EQ(form.dateBox(kFinal).text(), u"15/03/2026"_s);
    EXPECT_EQ(form.dateBox(kFinal).selection(), 10);
    EXPECT_TRUE(form.unitButtonsEnabled());
}

TEST_F(DateFormTest, LostFocus_AWrongInitialDateIsToldAndBecomesToday)
{
    typeDate(kInitial, "01012004");
    // Backspace at cursor 1 clears the box to the mask, and the typed 1 then fills only the first
    // day place.
    form.setDateCursor(kInitial, 1, 0);
    form.backspaceInDate(kInitial);
    form.typeInDate(kInitial, u'1'); // "1_/__/____": a day alone
    // Losing focus with an unreadable date reports kWrongDate, sends the focus back to the initial
    // box and puts today in it, weekday included.
    const DateCalculator::Outcome outcome = form.dateLostFocus(kInitial);
    EXPECT_EQ(outcome.messages, QList<int>{DateCalculator::kWrongDate});
    EXPECT_EQ(outcome.focus, Focus::InitialDate);
    EXPECT_EQ(form.dateBox(kInitial).text(), u"15/03/2026"_s);
    EXPECT_EQ(form.weekday(kInitial), u"Sunday"_s);

    typeCount(Count::Days, u"3"_s);
    // An empty final box, emptied by the count digit, stays as the mask on losing focus, and no
    // message is reported.
    const DateCalculator::Outcome untouched = form.dateLostFocus(kFinal);
    EXPECT_TRUE(untouched.messages.isEmpty());
    EXPECT_EQ(form.dateBox(kFinal).text(), u"__/__/____"_s);
}

TEST_F(DateFormTest, Unload_SummaryOfTheLastClickAndTheFinalDateEmptied)
{
    typeDate(kInitial, "01032004");
    typeDate(kFinal, "15062010");
    form.click(DateCalculator::Button::Years);
    // The tape block starts with nine spaces and the bracketed final date and holds the years
    // result after seven spaces; unloading also empties the final box and turns the unit buttons
    // off.
    const DateCalculator::Summary summary = form.Form_Unload(2);
    EXPECT_TRUE(summary.tapeBlock.startsWith(u"         [15/06/2010] - "_s))
        << summary.tapeBlock.toStdString();
    EXPECT_TRUE(summary.tapeBlock.contains(u"       years: 6 "_s)) << summary.tapeBlock.toStdString();
    EXPECT_EQ(form.dateBox(kFinal).text(), u"__/__/____"_s);
    EXPECT_FALSE(form.unitButtonsEnabled());
}

} // namespace

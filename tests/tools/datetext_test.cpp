/*
 * Tests DateText, which reads and writes dates in the day, month and year order given by its
 * format string, writing them with the chosen separator. parse takes a reference day that supplies
 * the year when the text stops after the month, so every case passes the fixed kToday. It returns
 * no value for any text that is not a whole valid date from year 100 to 9999. format writes
 * zero-padded ten-character text that parse reads back as the same day.
 */
#include "tools/datetext.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// Reference day for parse; a date typed only up to the month takes its year, 2026.
const QDate kToday(2026, 3, 15);

struct ParseCase {
    const char* name;
    QString text;
    std::optional<QDate> expected;
};

TEST(DateTextTest, Parse_ReadsDayFirstDatesAndRefusesWhatIsNoDate)
{
    const DateText dates(QStringLiteral("dd/mm/yyyy"), u'/');
    // Parse rules traced by the cases: any separator is accepted, and blanks around the numbers
    // are ignored; two-digit years pivot at 30, so 03 reads as 2003 and 45 as 1945; three-digit
    // years stay as written, and the year must lie from 100 to 9999.
    const std::vector<ParseCase> cases = {
        {"full date", u"15/06/2010"_s, QDate(2010, 6, 15)},
        {"other separators", u"15-06.2010"_s, QDate(2010, 6, 15)},
        {"single digits and blanks", u" 1/ 6/2010 "_s, QDate(2010, 6, 1)},
        {"typed up to the month takes this year", u"12/05/    "_s, QDate(2026, 5, 12)},
        {"two-digit year below 30", u"12/05/03"_s, QDate(2003, 5, 12)},
        {"two-digit year from 30", u"12/05/45"_s, QDate(1945, 5, 12)},
        {"three-digit year as written", u"12/05/200"_s, QDate(200, 5, 12)},
        {"first year of the calendar", u"01/01/0100"_s, QDate(100, 1, 1)},
        {"last day of the calendar", u"31/12/9999"_s, QDate(9999, 12, 31)},
        {"leap day of a leap year", u"29/02/2004"_s, QDate(2004, 2, 29)},
        {"leap day of a common year", u"29/02/2003"_s, std::nullopt},
        {"leap day of 1900", u"29/02/1900"_s, std::nullopt},
        {"leap day of 2000", u"29/02/2000"_s, QDate(2000, 2, 29)},
        {"day 31 of a 30-day month", u"31/04/2004"_s, std::nullopt},
        {"month 13", u"12/13/2003"_s, std::nullopt},
        {"year before 100", u"01/01/0099"_s, std::nullopt},
        {"five-digit year", u"01/01/10000"_s, std::nullopt},
        {"only a day", u"12/       "_s, std::nullopt},
        {"empty mask", u"__/__/____"_s, std::nullopt},
        {"partly typed mask", u"12/05/____"_s, std::nullopt},
        {"letters", u"ab/05/2003"_s, std::nullopt},
        {"four parts", u"12/05/2003/1"_s, std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QDate> actual = dates.parse(c.text, kToday);
        // Presence is asserted first, so the dereference below runs only when both sides hold a
        // date.
        ASSERT_EQ(c.expected.has_value(), actual.has_value()) << c.text.toStdString();
        if (c.expected) {
            // Compared as ISO text so that a failure prints readable dates.
            EXPECT_EQ(c.expected->toString(Qt::ISODate).toStdString(),
                      actual->toString(Qt::ISODate).toStdString());
        }
    }
}

TEST(DateTextTest, MonthFirstFormat_ReadsAndWritesMonthBeforeDay)
{
    // The same reader on mm/dd/yyyy: 15/06/2010 is refused because 15 is read as the month.
    const DateText dates(QStringLiteral("mm/dd/yyyy"), u'/');
    EXPECT_EQ(dates.parse(u"06/15/2010", kToday), QDate(2010, 6, 15));
    EXPECT_FALSE(dates.parse(u"15/06/2010", kToday).has_value());
    EXPECT_EQ("06/15/2010", dates.format(QDate(2010, 6, 15)).toStdString());
}

TEST(DateTextTest, Format_WritesTenCharactersThatReadBackAsTheSameDay)
{
    const DateText dotted(QStringLiteral("dd/mm/yyyy"), u'.');
    // The ends of the accepted range, a leap day and a single-digit day and month, each formatted
    // and then parsed back.
    for (const QDate date : {QDate(100, 1, 1), QDate(2004, 2, 29), QDate(9999, 12, 31), QDate(2010, 6, 5)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const QString text = dotted.format(date);
        EXPECT_EQ(10, text.size()) << text.toStdString();
        EXPECT_EQ(dotted.parse(text, kToday), date);
    }
    EXPECT_EQ("05.06.2010", dotted.format(QDate(2010, 6, 5)).toStdString());
    // Year 100 is padded to four digits, and day and month to two.
    EXPECT_EQ("01.01.0100", dotted.format(QDate(100, 1, 1)).toStdString());
}

TEST(DateTextTest, EmptyMask_UsesTheSeparator)
{
    EXPECT_EQ("__/__/____", DateText(QStringLiteral("dd/mm/yyyy"), u'/').emptyMask().toStdString());
    EXPECT_EQ("__.__.____", DateText(QStringLiteral("dd/mm/yyyy"), u'.').emptyMask().toStdString());
}

TEST(DateTextTest, SeparatorOf_TakesTheLocalesShortDateSeparator)
{
    // The separator comes from the locale's short date format: a slash for Brazilian Portuguese
    // and US English, a dot for German.
    EXPECT_EQ(QChar(u'/'), DateText::separatorOf(QLocale(QLocale::Portuguese, QLocale::Brazil)));
    EXPECT_EQ(QChar(u'.'), DateText::separatorOf(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(QChar(u'/'), DateText::separatorOf(QLocale(QLocale::English, QLocale::UnitedStates)));
}

} // namespace

#include "interest/shortdate.h"
#include "platform/legacyconversions.h"

#include <QDate>
#include <gtest/gtest.h>

namespace
{

// A date typed with a short year means the same hundred years everywhere in the program: the
// interest boxes must not read "15/03/29" as 1929 where the date calculator reads 2029.
TEST(ShortDateParse, TwoDigitYearFollowsTheProgramsOnePivot)
{
    for (int year = 0; year <= 99; ++year) {
        SCOPED_TRACE(year);
        const QString typed = QStringLiteral("15/03/%1").arg(year, 2, 10, QLatin1Char('0'));
        const std::optional<QDate> date = ShortDate::parse(typed, QStringLiteral("dd/mm/yyyy"));
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(date->year(), LegacyConversions::fullYear(year, 2));
    }

    struct Case {
        const char* typed;
        const char* formatoData;
        QDate expected;
    };
    const std::vector<Case> cases = {
        {"31/12/29", "dd/mm/yyyy", QDate(2029, 12, 31)},  {"1/1/30", "dd/mm/yyyy", QDate(1930, 1, 1)},
        {"12.31.29", "mm/dd/yyyy", QDate(2029, 12, 31)},  {"5-6-7", "dd/mm/yyyy", QDate(2007, 6, 5)},
        {"1/1/0029", "dd/mm/yyyy", QDate(29, 1, 1)},      {"2029/12/31", "dd/mm/yyyy", QDate(2029, 12, 31)},
        {"15/03/1929", "dd/mm/yyyy", QDate(1929, 3, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QDate> date =
            ShortDate::parse(QString::fromLatin1(c.typed), QString::fromLatin1(c.formatoData));
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(date->toString(Qt::ISODate), c.expected.toString(Qt::ISODate));
    }
}

// The short date written on the tape reads back as the same day.
TEST(ShortDateParse, ShortDateOnTheTapeReadsBackAsTheSameDay)
{
    for (const QDate& day :
         {QDate(1930, 1, 1), QDate(1999, 12, 31), QDate(2000, 2, 29), QDate(2029, 12, 31)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        for (const char* order : {"dd/mm/yyyy", "mm/dd/yyyy"}) {
            const QString formatoData = QString::fromLatin1(order);
            const std::optional<QDate> back =
                ShortDate::parse(ShortDate::format(day, formatoData), formatoData);
            ASSERT_TRUE(back.has_value()) << order;
            EXPECT_EQ(*back, day) << order;
        }
    }
}

} // namespace

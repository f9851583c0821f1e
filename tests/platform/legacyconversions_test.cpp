/*
 * Checks the legacy text conversions. Flags accept case-insensitive True and False or any number,
 * where zero is false. Whole numbers are trimmed, read with exponents, rounded half to even and
 * refused outside 32 bits. A day/month/year format becomes a Qt date pattern, and short years are
 * widened into the range 1930 to 2029.
 */
#include "platform/legacyconversions.h"

#include "support/printers.h"

#include <QDate>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{

TEST(LegacyConversions, FlagsAndWholeNumbersReadAsTheOldRuntimeReadThem)
{
    struct Case {
        const char* text;
        std::optional<bool> flag;
        std::optional<qint32> number;
    };
    // "99999999999" is still a valid non-zero flag but is too large for a qint32 number. Trailing
    // letters, as in "12abc", make both conversions fail.
    const std::vector<Case> cases = {
        {"True", true, std::nullopt},
        {"false", false, std::nullopt},
        {" TRUE ", true, std::nullopt},
        {"0", false, 0},
        {"-1", true, -1},
        {" 12 ", true, 12},
        {"2.5", true, 2},   // half to even
        {"3.5", true, 4},   // half to even
        {"-2.5", true, -2}, // half to even
        {"1e3", true, 1000},
        {"0.0", false, 0},
        {"99999999999", true, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"yes", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(LegacyConversions::toFlag(QString::fromLatin1(c.text)), c.flag);
        EXPECT_EQ(LegacyConversions::toWholeNumber(QString::fromLatin1(c.text)), c.number);
    }
    EXPECT_EQ(LegacyConversions::fromFlag(true), QStringLiteral("True"));
    EXPECT_EQ(LegacyConversions::fromFlag(false), QStringLiteral("False"));
}

TEST(LegacyConversions, DateFormatBecomesTheQtPatternWithMonthsInCapitals)
{
    const QDate date(2024, 3, 5);
    struct Case {
        QString formatoData;
        QString shown;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("dd/mm/yyyy"), QStringLiteral("05/03/2024")},
        {QStringLiteral("mm/dd/yyyy"), QStringLiteral("03/05/2024")},
        {QStringLiteral("dd/mm/yy"), QStringLiteral("05/03/24")},
        {QString(), QStringLiteral("05/03/2024")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formatoData.toStdString());
        // An empty format is expected to give day, month and four-digit year, the same as
        // "dd/mm/yyyy". Each "mm" must come out as months, not minutes.
        EXPECT_EQ(date.toString(LegacyConversions::qtDatePattern(c.formatoData)), c.shown);
    }
}

TEST(LegacyConversions, ShortYearsFallBetween1930And2029)
{
    struct Case {
        int year;
        int digits;
        int full;
    };
    // One or two digits from 0 to 29 give years in the 2000s, and 30 to 99 give years in the
    // 1900s. A year given with three or more digits is kept as it is, so 5 given with three digits
    // stays 5.
    const std::vector<Case> cases = {
        {0, 1, 2000}, {5, 1, 2005}, {29, 2, 2029}, {30, 2, 1930}, {99, 2, 1999}, {5, 3, 5}, {2024, 4, 2024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " in " + std::to_string(c.digits) + " digits");
        EXPECT_EQ(LegacyConversions::fullYear(c.year, c.digits), c.full);
    }
}

} // namespace

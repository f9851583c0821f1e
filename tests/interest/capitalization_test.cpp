/*
 * Checks the Capitalization tools and the CapitalizationBlock tape writer. Capitalization takes a
 * value, a rate, a start date and days as text. It returns an optional Outcome whose result,
 * initial and final strings use its NumberText's separators. It also counts passes for the
 * discount search, and its read functions return nullopt for a refused answer. CapitalizationBlock
 * turns an initial value, rate, days, final value and start date into tape lines, using the
 * message table of the chosen language. Its tests compare the closed tape text line by line.
 */
#include "interest/capitalization.h"

#include "core/tapeline.h"
#include "interest/capitalizationblock.h"
#include "interesttestsupport.h"

#include <gtest/gtest.h>

namespace
{

using Tool = Capitalization::Tool;

// Every case starts on 1 March 2026, so an end date of 15/04/2026 gives 31 + 14 = 45 days and one
// whole month ends on 31/03.
const QDate kStart(2026, 3, 1);

class CapitalizationTest : public ::testing::Test
{
protected:
    // Decimal point with comma grouping, so results read "1,010.00".
    NumberText m_dot{QLatin1Char('.'), QLatin1Char(',')};
    // Decimal comma with full-stop grouping, so the same value reads "1.010,00" and answers such
    // as "1234,5" are read with a comma.
    NumberText m_comma{QLatin1Char(','), QLatin1Char('.')};
    // Both tool sets read and write dates day first, which the readStart and readDays cases rely
    // on.
    Capitalization m_tools{m_dot, QStringLiteral("dd/mm/yyyy")};
    Capitalization m_commaTools{m_comma, QStringLiteral("dd/mm/yyyy")};

    // Fills the inputs in the order value, rate, start, days; the start is always kStart.
    Capitalization::Inputs inputs(const char* value, const char* rate, const char* days) const
    {
        return {QString::fromLatin1(value), QString::fromLatin1(rate), kStart, QString::fromLatin1(days)};
    }
};

// Expected values worked out apart on exact fractions: value (1 + r)^months (1 + r rest / 30),
// rounded to the cent at the end only.
TEST_F(CapitalizationTest, Savings_CompoundsWholeMonthsAndAddsSimpleInterestForTheRest)
{
    struct Case {
        const char* name;
        const char* value;
        const char* rate;
        const char* days;
        const char* result;
    };
    // Traced for "45 days at 3%": one whole month gives 1000 × 1.03 = 1030, then the 15 days left
    // give 1030 × (1 + 0.03 × 15/30) = 1045.45; with only 10 days there is no month, so 1000 × (1
    // + 0.03 × 10/30) = 1010.
    const std::vector<Case> cases = {
        {"one month at 1%", "1000", "1", "30", "1,010.00"},
        {"45 days at 3%", "1000", "3", "45", "1,045.45"},
        {"10 days: the rest alone", "1000", "3", "10", "1,010.00"},
        {"13 months and 10 days", "2500", "1.5", "400", "3,049.05"},
        {"the longest, 50 months", "1000", "1", "1500", "1,644.63"},
        {"cents and a fraction of a percent", "12345.67", "0.9", "731", "15,357.96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Capitalization::Outcome> savings =
            m_tools.savings(inputs(c.value, c.rate, c.days));
        ASSERT_TRUE(savings.has_value());
        // For savings the result and the final amount are the same text.
        EXPECT_EQ(savings->result, QString::fromLatin1(c.result));
        EXPECT_EQ(savings->final, QString::fromLatin1(c.result));
    }
}

TEST_F(CapitalizationTest, Savings_OpensTheTapeBlockWithTheDepositAsMoney)
{
    // The comma tools read "1234,5" as 1234.5, and the deposit comes back written as money with
    // two decimals and grouping.
    const std::optional<Capitalization::Outcome> savings = m_commaTools.savings(inputs("1234,5", "1", "30"));
    ASSERT_TRUE(savings.has_value());
    EXPECT_EQ(savings->initial, QStringLiteral("1.234,50"));
    EXPECT_EQ(savings->result, QStringLiteral("1.246,85")); // 1246.845 rounds half away from zero
}

TEST_F(CapitalizationTest, Savings_AnOverflowIsNoResult)
{
    // A value and a rate this large for 50 months cannot be held, and the tool answers with no
    // outcome instead of a wrong figure.
    EXPECT_EQ(m_tools.savings(inputs("900000000000000", "900000000000000", "1500")), std::nullopt);
}

// The net value is the largest cent whose capitalised value, rounded to the cent, does not pass
// the cheque's value (found apart by walking cents on exact fractions).
TEST_F(CapitalizationTest, Discount_FindsTheNetValueThatCapitalisesBackToTheCheque)
{
    struct Case {
        const char* name;
        const char* face;
        const char* rate;
        const char* days;
        const char* net;
    };
    // Traced for the first case: 952.38 × 1.05 = 999.999, which rounds to 1,000.00, while 952.39 ×
    // 1.05 = 1000.0095 rounds to 1,000.01 and passes the cheque, so 952.38 is the answer.
    const std::vector<Case> cases = {
        {"1000 at 5% for 30 days", "1000", "5", "30", "952.38"},
        {"2500 at 3% for 75 days", "2500", "3", "75", "2,321.66"},
        {"10000 at 2.5% for 400 days", "10000", "2.5", "400", "7,194.25"},
        {"780.50 at 3.5% for 12 days", "780.5", "3.5", "12", "769.72"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Capitalization::Outcome> d = m_tools.discount(inputs(c.face, c.rate, c.days));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->result, QString::fromLatin1(c.net));
        // The net value is both the result and the initial amount of the outcome.
        EXPECT_EQ(d->initial, QString::fromLatin1(c.net)) << "the net value opens the tape block";
    }
}

TEST_F(CapitalizationTest, Discount_StepsUpByAThousandThenBackDownToTheCent)
{
    // 950 +1000, then -100 ten times to 950, +10 to 960, -1 eight times to 952, +0.1 four times
    // to 952.4, -0.01 twice to 952.38: 1 + 10 + 1 + 8 + 4 + 2 moves and the last look.
    const std::optional<Capitalization::Outcome> d = m_tools.discount(inputs("1000", "5", "30"));
    ASSERT_TRUE(d.has_value());
    // The 26 moves of the comment above plus the final look make 27 passes.
    EXPECT_EQ(d->passes, 27);
    EXPECT_EQ(d->final, QStringLiteral("1,000.00")) << "the cheque's value closes the tape block";
    // CapitalizarJuro confirms both sides of the boundary: the net value gives the cheque's value
    // exactly, one cent more gives a cent too much.
    EXPECT_EQ(m_tools.CapitalizarJuro(QStringLiteral("952.38"), QStringLiteral("5"), QStringLiteral("30")),
              std::optional<QString>(QStringLiteral("1,000.00")));
    EXPECT_EQ(m_tools.CapitalizarJuro(QStringLiteral("952.39"), QStringLiteral("5"), QStringLiteral("30")),
              std::optional<QString>(QStringLiteral("1,000.01")));
}

// Net values hundreds of thousands of coarse steps from the start are found exactly where running
// every pass would end (figures from a separate exact-decimal run of the same search).
TEST_F(CapitalizationTest, Discount_FarAnswersAreFoundExactlyAsEveryPassWouldFindThem)
{
    struct Case {
        const char* name;
        const char* face;
        const char* rate;
        const char* days;
        const char* net;
        qint64 passes;
    };
    const std::vector<Case> cases = {
        // The start 54,880,000 is about 20 million too high: 202,947 steps of 100 down.
        {"56 million at 2% for 730 days", "56000000", "2", "730", "34,585,831.12", 202966},
        // At 150% the start is far below zero: 810 million steps of 1000 up.
        {"900 thousand million at 150% for 30 days", "900000000000", "150", "30", "360,000,000,000.00",
         810000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = m_tools.discount(inputs(c.face, c.rate, c.days));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->result, QString::fromLatin1(c.net));
        // The pass count is checked too, so a search that takes shortcuts must still report every
        // pass a step-by-step walk would make.
        EXPECT_EQ(d->passes, c.passes);
    }
}

TEST_F(CapitalizationTest, Discount_ASearchThatCannotEndIsRefused)
{
    // Around 8.4e14 the plain text holds whole units only: no net value capitalises to this
    // face value at 7% (841121495327107 gives 5 less, one more gives 2 too many, rounded), and
    // the step of a tenth that should come next cannot move the value.
    const auto d = m_tools.discount(inputs("900000000000005", "7", "30"));
    // The streamed text is only built when the expectation fails, that is when an outcome was
    // wrongly given, so d is never read empty here.
    EXPECT_FALSE(d.has_value()) << d->result.toStdString();
}

TEST_F(CapitalizationTest, ReadAmount_TakesAPositiveNumberToFourDecimals)
{
    struct Case {
        const char* answer;
        std::optional<QString> amount;
    };
    // Grouping full stops are dropped, so "1.234,5" gives "1234,5". More than four decimals are
    // rounded: "1,23456" gives "1,2346" and "0,00005" gives "0,0001". "0,00004" rounds to zero and
    // is refused, like zero, negatives, an empty answer and text that is not a number; an accepted
    // answer keeps its decimal comma.
    const std::vector<Case> cases = {
        {"1000", QStringLiteral("1000")},
        {"12,5", QStringLiteral("12,5")},
        {"1.234,5", QStringLiteral("1234,5")},
        {"1,23456", QStringLiteral("1,2346")},
        {"0,00005", QStringLiteral("0,0001")},
        {"0,00004", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(m_commaTools.readAmount(QString::fromLatin1(c.answer)), c.amount);
    }
}

TEST_F(CapitalizationTest, ReadDays_TakesADayCountOrAnEndDateUpToTheToolsLimit)
{
    struct Case {
        const char* answer;
        Tool tool;
        std::optional<QString> days;
    };
    // A day count is taken as typed, up to 1500 days for savings and 730 for the cheque discount.
    // An end date is turned into days from kStart and must fall after the start, so the start
    // itself (0 days) is refused. An impossible date such as 31/02 is refused too.
    const std::vector<Case> cases = {
        {"1500", Tool::Savings, QStringLiteral("1500")},
        {"1501", Tool::Savings, std::nullopt},
        {"730", Tool::ChequeDiscount, QStringLiteral("730")},
        {"731", Tool::ChequeDiscount, std::nullopt},
        {"0", Tool::Savings, std::nullopt},
        {"15/04/2026", Tool::Savings, QStringLiteral("45")},
        {"29/02/2028", Tool::ChequeDiscount, QStringLiteral("730")}, // 365 + 365 days
        {"01/03/2028", Tool::ChequeDiscount, std::nullopt},          // one day more
        {"28/02/2026", Tool::Savings, std::nullopt},                 // before the start
        {"01/03/2026", Tool::Savings, std::nullopt},                 // the start itself
        {"31/02/2026", Tool::Savings, std::nullopt},
        {"", Tool::Savings, std::nullopt},
        {"soon", Tool::Savings, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(m_tools.readDays(QString::fromLatin1(c.answer), kStart, c.tool), c.days);
    }
}

TEST_F(CapitalizationTest, ReadStart_ReadsTheDateInTheUsersDayOrder)
{
    EXPECT_EQ(m_tools.readStart(QStringLiteral("01/03/2026")), std::optional<QDate>(QDate(2026, 3, 1)));
    // Single-digit day and month are accepted, and the two-digit year 26 is read as 2026.
    EXPECT_EQ(m_tools.readStart(QStringLiteral("1/3/26")), std::optional<QDate>(QDate(2026, 3, 1)));
    EXPECT_EQ(m_tools.readStart(QStringLiteral("31/02/2026")), std::nullopt);
    EXPECT_EQ(m_tools.readStart(QString()), std::nullopt);
    // A month-first format reads the same fields the other way round.
    const Capitalization monthFirst(m_dot, QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(monthFirst.readStart(QStringLiteral("03/01/2026")), std::optional<QDate>(QDate(2026, 3, 1)));
    // startDefault writes the date back in the tools' own day-first format.
    EXPECT_EQ(m_tools.startDefault(QDate(2026, 3, 1)), QStringLiteral("01/03/2026"));
}

class CapitalizationBlockTest : public ::testing::Test
{
protected:
    // Builds one capitalisation block for the given language and variant and returns the closed
    // tape text. Language 2 gets a decimal point, every other language a decimal comma.
    QString tape(int idioma, FinancingVariant variant, const QString& initial, const QString& rate,
                 const QString& days, const QString& final)
    {
        // The language's values are kept in the fixture's member and feed both the message table
        // and the block.
        m_values = interestValues(idioma);
        const MessageTable messages(m_values, kInterestTapeRows);
        const NumberText numbers = idioma == 2 ? NumberText(QLatin1Char('.'), QLatin1Char(','))
                                               : NumberText(QLatin1Char(','), QLatin1Char('.'));
        const CapitalizationBlock block(messages, m_values, numbers, variant);
        // The closed text joins the lines with CR LF, as the split in the frmJuro2 test shows.
        return TapeLine::closed(block.build(initial, rate, days, final, kStart));
    }

    AppValues m_values;
};

// Savings of 1000 at 3% for 45 days: one month to 1030, then 15 days at 1.5%.
TEST_F(CapitalizationBlockTest, Savings_WritesMonthsThenTheRestDaysInPortuguese)
{
    // The calculation part opens with the start date and the initial value marked "+". Each whole
    // month adds a "30 dias (3%) =" line and its running value; the days left show the rate scaled
    // to them, 15/30 of 3% = 1,5%. The final line carries the end date and the total mark "T". The
    // total interest is 1.045,45 − 1.000,00 = 45,45.
    expectTape(tape(1, FinancingVariant::Juro, QStringLiteral("1.000,00"), QStringLiteral("3"),
                    QStringLiteral("45"), QStringLiteral("1.045,45")),
               {
                   QStringLiteral(" ========================="), QStringLiteral("            VALOR INICIAL "),
                   QStringLiteral("                 1.000,00 "), QStringLiteral("                 QTD.DIAS "),
                   QStringLiteral("                       45 "), QStringLiteral("              VALOR FINAL "),
                   QStringLiteral("                 1.045,45 "), QStringLiteral("                JURO a.m. "),
                   QStringLiteral("                      3 % "), QStringLiteral(" =============== CÁLCULO ="),
                   QStringLiteral(" 01/03/26       1.000,00 +"), QStringLiteral("            30 dias (3%) ="),
                   QStringLiteral("                1.030,00 +"), QStringLiteral("          15 dias (1,5%) ="),
                   QStringLiteral(" 15/04/26       1.045,45 T"), QStringLiteral(""),
                   QStringLiteral("               JURO TOTAL "), QStringLiteral("                    45,45 "),
                   QStringLiteral(" ========================="),
               });
}

TEST_F(CapitalizationBlockTest, Savings_WritesMonthsThenTheRestDaysInEnglish)
{
    // The same block in language 2, with its English labels and decimal point; the figures and
    // columns match the Portuguese tape.
    expectTape(tape(2, FinancingVariant::Juro, QStringLiteral("1,000.00"), QStringLiteral("3"),
                    QStringLiteral("45"), QStringLiteral("1,045.45")),
               {
                   QStringLiteral(" ========================="), QStringLiteral("            INITIAL VALUE "),
                   QStringLiteral("                 1,000.00 "), QStringLiteral("           NUMBER OF DAYS "),
                   QStringLiteral("                       45 "), QStringLiteral("             FINAL AMOUNT "),
                   QStringLiteral("                 1,045.45 "), QStringLiteral("    MONTHLY INTEREST RATE "),
                   QStringLiteral("                      3 % "), QStringLiteral(" =========== CALCULATION ="),
                   QStringLiteral(" 01/03/26       1,000.00 +"), QStringLiteral("            30 days (3%) ="),
                   QStringLiteral("                1,030.00 +"), QStringLiteral("          15 days (1.5%) ="),
                   QStringLiteral(" 15/04/26       1,045.45 T"), QStringLiteral(""),
                   QStringLiteral("    TOTAL INTEREST AMOUNT "), QStringLiteral("                    45.45 "),
                   QStringLiteral(" ========================="),
               });
}

// The cheque discount: 952.38 grows to 999.999 in the month, shown as 1,000.00 with the total mark
// because no days are left over.
TEST_F(CapitalizationBlockTest, Discount_ALastWholeMonthCarriesTheTotalMark)
{
    // The total interest is 1,000.00 − 952.38 = 47.62. With no days left after the month, the
    // month's own value line takes the "T" mark.
    expectTape(tape(2, FinancingVariant::Juro, QStringLiteral("952.38"), QStringLiteral("5"),
                    QStringLiteral("30"), QStringLiteral("1,000.00")),
               {
                   QStringLiteral(" ========================="),
                   QStringLiteral("            INITIAL VALUE "),
                   QStringLiteral("                   952.38 "),
                   QStringLiteral("           NUMBER OF DAYS "),
                   QStringLiteral("                       30 "),
                   QStringLiteral("             FINAL AMOUNT "),
                   QStringLiteral("                 1,000.00 "),
                   QStringLiteral("    MONTHLY INTEREST RATE "),
                   QStringLiteral("                      5 % "),
                   QStringLiteral(" =========== CALCULATION ="),
                   QStringLiteral(" 01/03/26         952.38 +"),
                   QStringLiteral("            30 days (5%) ="),
                   QStringLiteral("                1,000.00 T"),
                   QStringLiteral(""),
                   QStringLiteral("    TOTAL INTEREST AMOUNT "),
                   QStringLiteral("                    47.62 "),
                   QStringLiteral(" ========================="),
               });
}

TEST_F(CapitalizationBlockTest, Juro2_KeepsItsPortugueseWordsAndTenDaysHaveNoMonthLines)
{
    // frmJuro2 keeps its Portuguese words even in language 2, while the numbers follow language
    // 2's decimal point.
    const QString text = tape(2, FinancingVariant::Juro2, QStringLiteral("1,000.00"), QStringLiteral("3"),
                              QStringLiteral("10"), QStringLiteral("1,010.00"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 13);
    EXPECT_EQ(lines[9], QStringLiteral(" =============== CÁLCULO ="));
    EXPECT_EQ(lines[10], QStringLiteral(" 01/03/26       1,000.00 +"));
    // Ten days is less than a month, so the only step is the rest: 3% × 10/30 = 1%, ending on
    // 11/03/26.
    EXPECT_EQ(lines[11], QStringLiteral("            10 dias (1%) ="));
    EXPECT_EQ(lines[12], QStringLiteral(" 11/03/26       1,010.00 T"));
}

} // namespace

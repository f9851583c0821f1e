/*
 * Tests TapeGrouping::summaryFor. It reads the interest blocks on a tape, adds up their initial
 * values, total interests and final amounts, and returns the nine summary lines. When a block
 * cannot be read, it shows one error box and returns nothing. The helpers build lines the way the
 * interest tools lay them out: 26 columns plus CR LF, with labels right-justified and amounts
 * right-justified before a short tail. Labels come from the message table rows for the current
 * Idioma, and amounts are read and printed with the NumberText's separators. This lets the same
 * blocks test English, Portuguese and the built-in table.
 */
#include "core/tapegrouping.h"

#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The rows the grouping reads and writes, English and Portuguese.
const char* const kTable = "30\t1\tDados inválidos! Operação cancelada.\n"
                           "30\t2\tInvalid Data! Operation aborted.\n"
                           "154\t1\tVALOR INICIAL \n"
                           "154\t2\tINITIAL VALUE \n"
                           "155\t2\tNUMBER OF INSTALLMENTS \n"
                           "156\t2\tINSTALLMENT VALUE \n"
                           "157\t2\tMONTHLY INTEREST RATE \n"
                           "158\t1\tJURO TOTAL \n"
                           "158\t2\tTOTAL INTEREST AMOUNT \n"
                           "159\t1\tVALOR FINAL \n"
                           "159\t2\tFINAL AMOUNT \n"
                           "160\t2\tNUMBER OF DAYS \n"
                           "210\t1\t       TOTAL CAPITALIZADO:\n"
                           "210\t2\t     CAPITALIZATION TOTAL:\n"
                           "211\t1\tJURO TOTAL:\n"
                           "211\t2\tTOTAL INTEREST:\n"
                           "212\t1\tVALOR FINAL:\n"
                           "212\t2\tFINAL AMOUNT:\n"
                           "213\t1\tVALOR INICIAL:\n"
                           "213\t2\tINITIAL VALUE:\n";

const QString kCrLf = QStringLiteral("\r\n");
const QString kBlockEnd = QStringLiteral(" =========================\r\n");

// rightJustified does not truncate by default, so a label longer than 26 characters would stay
// whole and widen its line.
QString labelLine(const char* label)
{
    return QString::fromUtf8(label).rightJustified(26) + kCrLf;
}

// The amount fills the columns the tail leaves: with the tail " x ", the value "1" is
// right-justified to 23, so the line is still 26 wide.
QString valueLine(const char* value, const char* tail = " ")
{
    const QString t = QString::fromUtf8(tail);
    return QString::fromUtf8(value).rightJustified(26 - t.size()) + t + kCrLf;
}

QString plainLine(const char* text)
{
    return QString::fromUtf8(text) + kCrLf;
}

// An instalment plan of one instalment as the interest calculator writes it.
QString instalmentBlock(const char* initial, const char* interest, const char* finalAmount)
{
    return kBlockEnd + labelLine("INITIAL VALUE ") + valueLine(initial) +
           labelLine("NUMBER OF INSTALLMENTS ") + valueLine("1", " x ") + labelLine("INSTALLMENT VALUE ") +
           valueLine(finalAmount) + labelLine("MONTHLY INTEREST RATE ") + valueLine("1", " % ") +
           plainLine(" =========== CALCULATION =") + valueLine(initial, " T") + valueLine(initial, " +") +
           plainLine("  30 days (1%) =") + valueLine(finalAmount, " -") +
           plainLine(" 001ª           1,010.00 =") + valueLine("0.00", " T") + kCrLf +
           labelLine("TOTAL INTEREST AMOUNT ") + valueLine(interest) + kCrLf + labelLine("FINAL AMOUNT ") +
           valueLine(finalAmount) + kBlockEnd;
}

// A savings report: its total interest comes last, after the final amount.
QString savingsBlock(const char* initial, const char* finalAmount, const char* interest)
{
    return kBlockEnd + labelLine("INITIAL VALUE ") + valueLine(initial) + labelLine("NUMBER OF DAYS ") +
           valueLine("30") + labelLine("FINAL AMOUNT ") + valueLine(finalAmount) +
           labelLine("MONTHLY INTEREST RATE ") + valueLine("1", " % ") +
           plainLine(" =========== CALCULATION =") + plainLine(" 05/01/24       1,000.00 +") +
           plainLine("        30 days (1%) =") + valueLine(finalAmount, " T") + kCrLf +
           labelLine("TOTAL INTEREST AMOUNT ") + valueLine(interest) + kBlockEnd;
}

// An ordinary calculation: 5 + 3 =.
QString calculationBlock()
{
    return valueLine("5.00", " +") + valueLine("3.00", " +") + plainLine(" 002                      ") +
           valueLine("8.00", " T") + kBlockEnd;
}

// Empty parts are dropped, so the blank separator lines in a block or summary are not part of the
// comparison.
std::vector<std::string> lines(const QString& block)
{
    std::vector<std::string> out;
    for (const QString& line : block.split(kCrLf, Qt::SkipEmptyParts))
        out.push_back(line.toStdString());
    return out;
}

// Each amount is right-justified to 25 and followed by a blank, as valueLine does with its default
// tail. The nine lines are the title, a dash rule, three label and amount pairs, and the closing
// equals line.
std::vector<std::string> englishSummary(const char* initial, const char* interest, const char* finalAmount)
{
    auto amount = [](const char* a) { return QString::fromUtf8(a).rightJustified(25).toStdString() + " "; };
    return {"     CAPITALIZATION TOTAL:", " -------------------------",
            "            INITIAL VALUE:", amount(initial),
            "           TOTAL INTEREST:", amount(interest),
            "             FINAL AMOUNT:", amount(finalAmount),
            " ========================="};
}

class TapeGroupingTest : public ::testing::Test
{
protected:
    // Language 2 picks the English rows of kTable; a test that changes Idioma does so before it
    // calls summaryFor.
    TapeGroupingTest() : m_messages(m_values, QString::fromUtf8(kTable)) { m_values.Idioma = 2; }

    // The first separator is the decimal one and the second groups thousands: this default prints
    // "1,000.00", and the Portuguese test swaps them to get "1.234,56".
    TapeGrouping grouping(const NumberText& numberText = NumberText(u'.', u','))
    {
        return TapeGrouping(m_messages, numberText, m_boxes);
    }

    AppValues m_values;
    MessageTable m_messages;
    FakeMessageBoxes m_boxes;
};

TEST_F(TapeGroupingTest, SumsTwoInstalmentBlocksIntoTheNineSummaryLines)
{
    // Only the two plans are counted; the date header, the ordinary calculation and the loose
    // "7.00 +" line add nothing. The sums are 1,000.00 + 2,000.00 initial, 10.00 + 20.00 interest
    // and 1,010.00 + 2,020.00 final.
    const QString tape = plainLine(" 05/01/2024 ==============") + calculationBlock() +
                         instalmentBlock("1,000.00", "10.00", "1,010.00") +
                         instalmentBlock("2,000.00", "20.00", "2,020.00") + valueLine("7.00", " +");
    const std::optional<QString> summary = grouping().summaryFor(tape);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(lines(*summary), englishSummary("3,000.00", "30.00", "3,030.00"));
    // Every line keeps the tape's width, CR LF included.
    EXPECT_TRUE(summary->endsWith(kCrLf));
    for (const QString& line : summary->split(kCrLf, Qt::SkipEmptyParts))
        EXPECT_EQ(line.size() + 2, 28) << line.toStdString();
    EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(TapeGroupingTest, SavingsBlockIsSummedWithItsOwnInterestAndFinalAmount)
{
    struct Case {
        const char* name;
        QString tape;
        std::vector<std::string> expected;
    };
    // In a savings block the final amount comes before the total interest, the reverse of a plan,
    // yet each figure goes to its own sum. The last case adds 2,000.00 + 952.38 = 2,952.38, 20.00
    // + 47.62 = 67.62 and 2,020.00 + 1,000.00 = 3,020.00.
    const std::vector<Case> cases = {
        {"savings alone", savingsBlock("1,000.00", "1,010.00", "10.00"),
         englishSummary("1,000.00", "10.00", "1,010.00")},
        {"savings before a plan",
         savingsBlock("1,000.00", "1,010.00", "10.00") + instalmentBlock("2,000.00", "20.00", "2,020.00"),
         englishSummary("3,000.00", "30.00", "3,030.00")},
        {"plan before savings",
         instalmentBlock("2,000.00", "20.00", "2,020.00") + savingsBlock("952.38", "1,000.00", "47.62"),
         englishSummary("2,952.38", "67.62", "3,020.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> summary = grouping().summaryFor(c.tape);
        ASSERT_TRUE(summary.has_value());
        EXPECT_EQ(lines(*summary), c.expected);
    }
}

TEST_F(TapeGroupingTest, TapeWithoutInterestBlocksGivesZeroSums)
{
    struct Case {
        const char* name;
        QString tape;
    };
    // Every case still returns a summary, with all three sums at zero. Neither a summary that
    // summaryFor wrote earlier nor a line that only contains a label's words is taken for a block.
    const QString earlierSummary = *grouping().summaryFor(instalmentBlock("1,000.00", "10.00", "1,010.00"));
    const std::vector<Case> cases = {
        {"empty tape", QString()},
        {"calculations only",
         plainLine(" 05/01/2024 ==============") + calculationBlock() + valueLine("9.00", " +")},
        {"an earlier summary is not counted again", calculationBlock() + earlierSummary},
        {"label words inside another line", plainLine("  NOT AN INITIAL VALUE ") + valueLine("5.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> summary = grouping().summaryFor(c.tape);
        ASSERT_TRUE(summary.has_value());
        EXPECT_EQ(lines(*summary), englishSummary("0.00", "0.00", "0.00"));
    }
}

TEST_F(TapeGroupingTest, UnreadableBlockStopsTheCommand)
{
    // The broken blocks are made by removing or replacing lines of good ones. The strings must
    // match the helpers' output exactly, or remove and replace change nothing and the block stays
    // readable.
    const QString good = instalmentBlock("1,000.00", "10.00", "1,010.00");
    QString withoutFinal = instalmentBlock("2,000.00", "20.00", "2,020.00");
    withoutFinal.remove(labelLine("FINAL AMOUNT ") + valueLine("2,020.00"));
    QString notANumber = instalmentBlock("2,000.00", "20.00", "2,020.00");
    notANumber.replace(valueLine("20.00"), valueLine("twenty"));
    QString withoutInterest = savingsBlock("1,000.00", "1,010.00", "10.00");
    withoutInterest.remove(labelLine("TOTAL INTEREST AMOUNT ") + valueLine("10.00"));

    struct Case {
        const char* name;
        QString tape;
    };
    const std::vector<Case> cases = {
        // The next block's final amount must not stand in for the missing one.
        {"block without final amount, followed by a good one", withoutFinal + good},
        {"last block without final amount", good + withoutFinal},
        {"savings without its interest line", withoutInterest + good},
        {"amount that is not a number", good + notANumber},
    };
    // Each refusal shows exactly one box with row 30's English text, an Ok button and the Critical
    // icon, and returns no summary at all, even when a good block comes first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.shown.clear();
        EXPECT_FALSE(grouping().summaryFor(c.tape).has_value());
        ASSERT_EQ(m_boxes.shown.size(), 1);
        EXPECT_EQ(m_boxes.shown.front().text, QStringLiteral("Invalid Data! Operation aborted."));
        EXPECT_EQ(m_boxes.shown.front().buttons, MessageBoxes::Buttons::Ok);
        EXPECT_EQ(m_boxes.shown.front().icon, MessageBoxes::Icon::Critical);
    }
}

TEST_F(TapeGroupingTest, ReadsLabelsAndAmountsInTheCurrentLanguageAndLocale)
{
    // The Portuguese rows here are shorter than the English ones: the lines still keep 26 columns.
    m_values.Idioma = 1;
    // Two copies of the block give 1.234,56 × 2 = 2.469,12, 65,44 × 2 = 130,88 and 1.300,00 × 2 =
    // 2.600,00, printed with "." for thousands and "," for decimals.
    const QString block = kBlockEnd + labelLine("VALOR INICIAL ") + valueLine("1.234,56") + kCrLf +
                          labelLine("JURO TOTAL ") + valueLine("65,44") + kCrLf + labelLine("VALOR FINAL ") +
                          valueLine("1.300,00") + kBlockEnd;
    const std::optional<QString> summary = grouping(NumberText(u',', u'.')).summaryFor(block + block);
    ASSERT_TRUE(summary.has_value());
    const std::vector<std::string> expected = {"       TOTAL CAPITALIZADO:", " -------------------------",
                                               "            VALOR INICIAL:", "                 2.469,12 ",
                                               "               JURO TOTAL:", "                   130,88 ",
                                               "              VALOR FINAL:", "                 2.600,00 ",
                                               " ========================="};
    EXPECT_EQ(lines(*summary), expected);
}

TEST_F(TapeGroupingTest, BuiltInTableReadsAndWritesWholeLinesInEveryLanguage)
{
    // MessageTable built with only the values is the built-in table. Rows 154, 159 and 158 hold
    // the initial value, final amount and total interest labels, as kTable shows for English and
    // Portuguese. In each of languages 1 to 4 the block must be read and every summary line must
    // stay 26 wide.
    MessageTable builtIn(m_values);
    for (const quint8 language : {1, 2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "language " << int(language));
        m_values.Idioma = language;
        auto label = [&](int group) { return builtIn.TextoRecurso(group).rightJustified(26) + kCrLf; };
        const QString block = kBlockEnd + label(154) + valueLine("1,000.00") + label(159) +
                              valueLine("1,010.00") + kCrLf + label(158) + valueLine("10.00") + kBlockEnd;
        const std::optional<QString> summary =
            TapeGrouping(builtIn, NumberText(u'.', u','), m_boxes).summaryFor(block);
        ASSERT_TRUE(summary.has_value());
        const std::vector<std::string> got = lines(*summary);
        ASSERT_EQ(got.size(), 9u);
        for (const std::string& line : got)
            EXPECT_EQ(QString::fromStdString(line).size(), 26) << line;
        EXPECT_EQ(got[3], "                 1,000.00 ");
        EXPECT_EQ(got[5], "                    10.00 ");
        EXPECT_EQ(got[7], "                 1,010.00 ");
    }
}

TEST_F(TapeGroupingTest, LongTapesAndLargeSumsStayExact)
{
    // Far past the 32,767 characters a 16-bit position could reach.
    QString longTape;
    // Two hundred blocks give 200 × 1,000.01 = 200,002.00 initial and 200 × 10.00 = 2,000.00
    // interest, on a tape longer than 50,000 characters.
    for (int i = 0; i < 200; ++i)
        longTape += instalmentBlock("1,000.01", "10.00", "1,010.01");
    ASSERT_GT(longTape.size(), 50000);
    std::optional<QString> summary = grouping().summaryFor(longTape);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(lines(*summary), englishSummary("200,002.00", "2,000.00", "202,002.00"));

    // Two copies of the largest amount add up exactly to 1,999,999,999,999.98, and the two 0.01
    // interests add up to 0.02.
    const QString largest = instalmentBlock("999,999,999,999.99", "0.01", "999,999,999,999.99");
    summary = grouping().summaryFor(largest + largest);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(lines(*summary), englishSummary("1,999,999,999,999.98", "0.02", "1,999,999,999,999.98"));

    // A sum that cannot be printed to the cent is refused, never printed wrong.
    QString tooLarge;
    // Eleven copies would add up to 10,999,999,999,999.89, and summaryFor refuses that sum. The
    // box count is 1 for the whole test, so the earlier successful calls showed no box.
    for (int i = 0; i < 11; ++i)
        tooLarge += largest;
    EXPECT_FALSE(grouping().summaryFor(tooLarge).has_value());
    EXPECT_EQ(m_boxes.shown.size(), 1);
}

} // namespace

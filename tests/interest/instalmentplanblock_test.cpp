/*
 * These tests check that InstalmentPlanBlock turns a set of financing boxes into the expected
 * printed tape, compared line by line through expectTape. Each test fills FinancingBoxes, either
 * by hand or from InstalmentSolver::calculate. tape() builds the block with the message table and
 * number format for the chosen language, runs build for kToday, and closes the lines with
 * TapeLine::closed. The Juro variant prints only the running balance. Juro2 also prints due dates,
 * the length of each period, dotted leaders and a separate first instalment.
 */
#include "interest/instalmentplanblock.h"

#include "core/tapeline.h"
#include "interest/instalmentsolver.h"
#include "interesttestsupport.h"

#include <gtest/gtest.h>

namespace
{

// Fills the seven boxes a finished Juro plan shows, in the order value, instalment, count, days,
// rate, total interest, final amount. txt1Parcela and txtDiaVct keep their defaults, so Juro2
// tests set them afterwards.
FinancingBoxes boxes(const QString& value, const QString& instalment, const QString& count,
                     const QString& days, const QString& rate, const QString& totalInterest,
                     const QString& finalAmount)
{
    FinancingBoxes b;
    b.txtValVista = value;
    b.txtValPrest = instalment;
    b.txtParcelas = count;
    b.txtDias = days;
    b.txtJuroAp = rate;
    b.txtJuroTot = totalInterest;
    b.txtValFinal = finalAmount;
    return b;
}

class PlanBlockTest : public ::testing::Test
{
protected:
    // Builds the tape for one language and variant. The AppValues for idioma are loaded first
    // because both the message table and the block are built from them.
    QString tape(int idioma, FinancingVariant variant, const FinancingBoxes& b)
    {
        m_values = interestValues(idioma);
        const MessageTable messages(m_values, kInterestTapeRows);
        // idioma 2 takes '.' as the decimal point and ',' for grouping, which gives "1,000.00".
        // Every other idioma swaps them, which gives "1.000,00". The expected tapes depend on this
        // pairing.
        const NumberText numbers = idioma == 2 ? NumberText(QLatin1Char('.'), QLatin1Char(','))
                                               : NumberText(QLatin1Char(','), QLatin1Char('.'));
        const InstalmentPlanBlock block(messages, m_values, numbers, variant);
        // The block's lines are joined into one text by TapeLine::closed. The Juro2 test below
        // splits that text on "\r\n", so lines must come back separated that way.
        return TapeLine::closed(block.build(b, kToday));
    }

    // Holds the values loaded by the most recent tape() call, so MessageTable and the block read
    // the same language.
    AppValues m_values;
};

// 1000 in 2 instalments at 2% a month: 515.04 each (the exact 515.0495... rounded down), so the
// balance goes 1000, 1020, 504.96, 515.0592 and leaves 0.0192.
const QStringList kTwoAtTwoEnglish = {
    QStringLiteral(" ========================="),
    QStringLiteral("            INITIAL VALUE "),
    QStringLiteral("                 1,000.00 "),
    QStringLiteral("   NUMBER OF INSTALLMENTS "),
    QStringLiteral("                      2 x "),
    QStringLiteral("        INSTALLMENT VALUE "),
    QStringLiteral("                   515.04 "),
    QStringLiteral("    MONTHLY INTEREST RATE "),
    QStringLiteral("                      2 % "),
    QStringLiteral(" =========== CALCULATION ="),
    QStringLiteral("                1,000.00 T"),
    QStringLiteral("                1,000.00 +"),
    QStringLiteral("            30 days (2%) ="),
    QStringLiteral("                1,020.00 -"),
    QStringLiteral(" 001ª             515.04 ="),
    QStringLiteral("                  504.96 +"),
    QStringLiteral("            30 days (2%) ="),
    QStringLiteral("                  515.06 -"),
    QStringLiteral(" 002ª             515.04 ="),
    QStringLiteral("                    0.02 T"),
    QStringLiteral(""),
    QStringLiteral("    TOTAL INTEREST AMOUNT "),
    QStringLiteral("                    30.08 "),
    QStringLiteral(""),
    QStringLiteral("             FINAL AMOUNT "),
    QStringLiteral("                 1,030.08 "),
    QStringLiteral(" ========================="),
};

// Holds the same plan as kTwoAtTwoEnglish with comma decimals. The headings come from the idioma 1
// message rows, and only the text differs; the figures do not.
const QStringList kTwoAtTwoPortuguese = {
    QStringLiteral(" ========================="),
    QStringLiteral("            VALOR INICIAL "),
    QStringLiteral("                 1.000,00 "),
    QStringLiteral("             QTD.PARCELAS "),
    QStringLiteral("                      2 x "),
    QStringLiteral("              VLR.PARCELA "),
    QStringLiteral("                   515,04 "),
    QStringLiteral("                JURO a.m. "),
    QStringLiteral("                      2 % "),
    QStringLiteral(" =============== CÁLCULO ="),
    QStringLiteral("                1.000,00 T"),
    QStringLiteral("                1.000,00 +"),
    QStringLiteral("            30 dias (2%) ="),
    QStringLiteral("                1.020,00 -"),
    QStringLiteral(" 001ª             515,04 ="),
    QStringLiteral("                  504,96 +"),
    QStringLiteral("            30 dias (2%) ="),
    QStringLiteral("                  515,06 -"),
    QStringLiteral(" 002ª             515,04 ="),
    QStringLiteral("                    0,02 T"),
    QStringLiteral(""),
    QStringLiteral("               JURO TOTAL "),
    QStringLiteral("                    30,08 "),
    QStringLiteral(""),
    QStringLiteral("              VALOR FINAL "),
    QStringLiteral("                 1.030,08 "),
    QStringLiteral(" ========================="),
};

TEST_F(PlanBlockTest, Juro_WritesThePlanPeriodByPeriodInEnglish)
{
    expectTape(
        tape(2, FinancingVariant::Juro, boxes("1,000.00", "515.04", "2", "30", "2", "30.08", "1,030.08")),
        kTwoAtTwoEnglish);
}

TEST_F(PlanBlockTest, Juro_WritesThePlanPeriodByPeriodInPortuguese)
{
    expectTape(
        tape(1, FinancingVariant::Juro, boxes("1.000,00", "515,04", "2", "30", "2", "30,08", "1.030,08")),
        kTwoAtTwoPortuguese);
}

// Feeds the solver's own output to the block to check that the two agree. From a bare "1000" the
// solver must write boxes in the "1,000.00" form, or the tape would differ from kTwoAtTwoEnglish.
TEST_F(PlanBlockTest, Juro_WritesWhatTheSolverLeftInTheBoxes)
{
    // Uses a dot NumberText to match idioma 2 in tape() below.
    const NumberText numbers(QLatin1Char('.'), QLatin1Char(','));
    const InstalmentSolver solver(numbers, FinancingVariant::Juro);
    FinancingBoxes input;
    input.txtValVista = QStringLiteral("1000");
    input.txtParcelas = QStringLiteral("2");
    input.txtDias = QStringLiteral("30");
    input.txtJuroAp = QStringLiteral("2");
    const InstalmentSolver::Result solved = solver.calculate(input, kToday);
    // Stops the test here if the solver refused, so a refusal is not reported as a tape mismatch.
    ASSERT_TRUE(solved.calculated);
    expectTape(tape(2, FinancingVariant::Juro, solved.boxes), kTwoAtTwoEnglish);
}

// Paid at once: the first period earns nothing and is named by message group 150; 3 x 339.95
// repays 1000 at 2% (exact 339.9555...).
TEST_F(PlanBlockTest, Juro_AFirstInstalmentPaidAtOnceEarnsNothing)
{
    // Days "00" gives the first period the "in cash (0%)" line and leaves 1,000.00 unchanged. Then
    // 1000 − 339.95 = 660.05, and 660.05 × 1.02 = 673.251, printed as 673.25. Next, 673.25 −
    // 339.95 = 333.30, and 333.30 × 1.02 = 339.966, printed as 339.97, which leaves 0.02. Total
    // interest is 3 × 339.95 − 1000 = 19.85.
    expectTape(
        tape(2, FinancingVariant::Juro, boxes("1,000.00", "339.95", "3", "00", "2", "19.85", "1,019.85")),
        {
            QStringLiteral(" ========================="),
            QStringLiteral("            INITIAL VALUE "),
            QStringLiteral("                 1,000.00 "),
            QStringLiteral("   NUMBER OF INSTALLMENTS "),
            QStringLiteral("                      3 x "),
            QStringLiteral("        INSTALLMENT VALUE "),
            QStringLiteral("                   339.95 "),
            QStringLiteral("    MONTHLY INTEREST RATE "),
            QStringLiteral("                      2 % "),
            QStringLiteral(" =========== CALCULATION ="),
            QStringLiteral("                1,000.00 T"),
            QStringLiteral("                1,000.00 +"),
            QStringLiteral("            in cash (0%) ="),
            QStringLiteral("                1,000.00 -"),
            QStringLiteral(" 001ª             339.95 ="),
            QStringLiteral("                  660.05 +"),
            QStringLiteral("            30 days (2%) ="),
            QStringLiteral("                  673.25 -"),
            QStringLiteral(" 002ª             339.95 ="),
            QStringLiteral("                  333.30 +"),
            QStringLiteral("            30 days (2%) ="),
            QStringLiteral("                  339.97 -"),
            QStringLiteral(" 003ª             339.95 ="),
            QStringLiteral("                    0.02 T"),
            QStringLiteral(""),
            QStringLiteral("    TOTAL INTEREST AMOUNT "),
            QStringLiteral("                    19.85 "),
            QStringLiteral(""),
            QStringLiteral("             FINAL AMOUNT "),
            QStringLiteral("                 1,019.85 "),
            QStringLiteral(" ========================="),
        });
}

// 20 days at 2% a month: the first period's rate 1.33333333333333 is shown cut to 8 characters.
TEST_F(PlanBlockTest, Juro_ALongFirstPeriodRateIsCutToEightCharacters)
{
    // 2% × 20 / 30 = 1.3333…, printed as "1.333333", which is eight characters including the
    // point. 1000 × 1.01333333 = 1013.33, so the single instalment leaves 0.00.
    expectTape(
        tape(2, FinancingVariant::Juro, boxes("1,000.00", "1,013.33", "1", "20", "2", "13.33", "1,013.33")),
        {
            QStringLiteral(" ========================="),
            QStringLiteral("            INITIAL VALUE "),
            QStringLiteral("                 1,000.00 "),
            QStringLiteral("   NUMBER OF INSTALLMENTS "),
            QStringLiteral("                      1 x "),
            QStringLiteral("        INSTALLMENT VALUE "),
            QStringLiteral("                 1,013.33 "),
            QStringLiteral("    MONTHLY INTEREST RATE "),
            QStringLiteral("                      2 % "),
            QStringLiteral(" =========== CALCULATION ="),
            QStringLiteral("                1,000.00 T"),
            QStringLiteral("                1,000.00 +"),
            QStringLiteral("     20 days (1.333333%) ="),
            QStringLiteral("                1,013.33 -"),
            QStringLiteral(" 001ª           1,013.33 ="),
            QStringLiteral("                    0.00 T"),
            QStringLiteral(""),
            QStringLiteral("    TOTAL INTEREST AMOUNT "),
            QStringLiteral("                    13.33 "),
            QStringLiteral(""),
            QStringLiteral("             FINAL AMOUNT "),
            QStringLiteral("                 1,013.33 "),
            QStringLiteral(" ========================="),
        });
}

// frmJuro2, 1000 with a first instalment of 400 and a due day 10, today 01/03/2026: due dates
// 31/03, 10/04 (10 days, 1%) and 10/05 (30 days, 3%); the instalments 2 and 3 of 322.85 are the
// exact 655.389 / 2.03 = 322.8517... rounded down.
TEST_F(PlanBlockTest, Juro2_WritesDueDatesPeriodLengthsAndTheFirstInstalment)
{
    // In the Juro2 layout the date sits on the balance line, the day count leads each period line
    // with the rate right-aligned, and instalments use dotted leaders. Traced: 1000 × 1.03 =
    // 1030.00, minus 400 gives 630.00. Then 630 × 1.01 = 636.30, minus 322.85 gives 313.45. Then
    // 313.45 × 1.03 = 322.8535, printed as 322.85, which leaves 0.00. Total interest is 400 + 2 ×
    // 322.85 − 1000 = 45.70.
    const QStringList expected = {
        QStringLiteral(" ========================="),
        QStringLiteral("            VALOR INICIAL "),
        QStringLiteral("                 1.000,00 "),
        QStringLiteral("             QTD.PARCELAS "),
        QStringLiteral("                      3 x "),
        QStringLiteral("              VLR.PARCELA "),
        QStringLiteral("                   322,85 "),
        QStringLiteral("                JURO a.m. "),
        QStringLiteral("                      3 % "),
        QStringLiteral(" =============== CÁLCULO ="),
        QStringLiteral(" 01/03/26       1.000,00 T"),
        QStringLiteral("                1.000,00 +"),
        QStringLiteral(" 30 dias            (3%) ="),
        QStringLiteral(" 31/03/26       1.030,00 -"),
        QStringLiteral(" 001ª.............400,00 ="),
        QStringLiteral("                  630,00 +"),
        QStringLiteral(" 10 dias            (1%) ="),
        QStringLiteral(" 10/04/26         636,30 -"),
        QStringLiteral(" 002ª.............322,85 ="),
        QStringLiteral("                  313,45 +"),
        QStringLiteral(" 30 dias            (3%) ="),
        QStringLiteral(" 10/05/26         322,85 -"),
        QStringLiteral(" 003ª.............322,85 ="),
        QStringLiteral("                    0,00 T"),
        QStringLiteral(""),
        QStringLiteral("               JURO TOTAL "),
        QStringLiteral("                    45,70 "),
        QStringLiteral(""),
        QStringLiteral("              VALOR FINAL "),
        QStringLiteral("                 1.045,70 "),
        QStringLiteral(" ========================="),
    };

    // Comma decimals here, so "400,00" in txt1Parcela reads as four hundred. The tape is then
    // printed with idioma 1, which uses the same symbols.
    const NumberText numbers(QLatin1Char(','), QLatin1Char('.'));
    const InstalmentSolver solver(numbers, FinancingVariant::Juro2);
    FinancingBoxes input;
    input.txtValVista = QStringLiteral("1000");
    input.txtParcelas = QStringLiteral("3");
    input.txtDias = QStringLiteral("30");
    input.txtJuroAp = QStringLiteral("3");
    input.txt1Parcela = QStringLiteral("400,00");
    input.txtDiaVct = QStringLiteral("10");
    const InstalmentSolver::Result solved = solver.calculate(input, kToday);
    // On a refusal, the instalment box is printed to show what the solver wrote there.
    ASSERT_TRUE(solved.calculated) << solved.boxes.txtValPrest.toStdString();
    // The instalment is checked on its own before the tape, so a wrong search result fails with a
    // clear message.
    EXPECT_EQ(solved.boxes.txtValPrest, QStringLiteral("322,85"));
    expectTape(tape(1, FinancingVariant::Juro2, solved.boxes), expected);
}

// With no due day, each period after the first still lasts 30 days at the typed 2%. The second
// date is therefore 30/04/26, thirty days after 31/03/26, not the same day of the next month.
TEST_F(PlanBlockTest, Juro2_WithoutDueDayEveryLaterPeriodIsThirtyDaysAtTheTypedRate)
{
    // The first instalment equals the fixed one, so the balances match the Juro plan: 1,020.00,
    // then 515.06.
    const QString text = tape(1, FinancingVariant::Juro2, [] {
        FinancingBoxes b = boxes("1.000,00", "515,04", "2", "30", "2", "30,08", "1.030,08");
        b.txt1Parcela = QStringLiteral("515,04");
        return b;
    }());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Guards the indexing below, so a short tape fails the assertion instead of reading past the
    // end of the list.
    ASSERT_GT(lines.size(), 22);
    EXPECT_EQ(lines[12], QStringLiteral(" 30 dias            (2%) ="));
    EXPECT_EQ(lines[13], QStringLiteral(" 31/03/26       1.020,00 -"));
    EXPECT_EQ(lines[16], QStringLiteral(" 30 dias            (2%) ="));
    EXPECT_EQ(lines[17], QStringLiteral(" 30/04/26         515,06 -"));
}

} // namespace

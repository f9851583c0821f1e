#include "interest/instalmentsolver.h"
#include "interesttestsupport.h"

#include "interest/interestmessages.h"
#include "interest/steprun.h"

#include <gtest/gtest.h>

#include <QDate>

namespace
{

using Focus = InstalmentSolver::Focus;
using Icon = InstalmentSolver::Icon;
using Mark = InstalmentSolver::Mark;

FinancingBoxes loan(const QString& value, const QString& instalment, const QString& count,
                    const QString& days, const QString& rate)
{
    FinancingBoxes b;
    b.txtValVista = value;
    b.txtValPrest = instalment;
    b.txtParcelas = count;
    b.txtDias = days;
    b.txtJuroAp = rate;
    return b;
}

std::string show(const InstalmentSolver::Result& r)
{
    return QStringLiteral("prest=%1 juro=%2 final=%3 tot=%4 msg=%5 passes=%6 balance=%7")
        .arg(r.boxes.txtValPrest, r.boxes.txtJuroAp, r.boxes.txtValFinal, r.boxes.txtJuroTot)
        .arg(r.message.value_or(0))
        .arg(r.passes)
        .arg(r.remainingBalance)
        .toStdString();
}

class SolverTest : public ::testing::Test
{
protected:
    NumberText m_dot{QLatin1Char('.'), QLatin1Char(',')};
    NumberText m_comma{QLatin1Char(','), QLatin1Char('.')};
    InstalmentSolver m_juro{m_dot, FinancingVariant::Juro};
    InstalmentSolver m_juroComma{m_comma, FinancingVariant::Juro};
    InstalmentSolver m_juro2{m_dot, FinancingVariant::Juro2};
};

struct InstalmentCase {
    const char* name;
    const char* value;
    const char* count;
    const char* days;
    const char* rate;
    const char* instalment;  // expected
    const char* finalAmount; // expected
};

// The examples the financing window is known by: an empty instalment box and a rate give the
// instalment, the exact one rounded down to the cent.
TEST_F(SolverTest, InstalmentMode_FindsTheInstalmentOfTheKnownExamples)
{
    const std::vector<InstalmentCase> cases = {
        {"12 at 2%, 30 days", "1000.00", "12", "30", "2", "94.55", "1,134.60"},
        {"12 at 2%, paid at once", "1000.00", "12", "0", "2", "92.70", "1,112.40"},
        {"12 at 2%, 45 days", "1000.00", "12", "45", "2", "95.48", "1,145.76"},
        {"24 at 2.5%", "1000.00", "24", "30", "2.5", "55.91", "1,341.84"},
        {"single instalment", "1000.00", "1", "30", "2", "1,020.00", "1,020.00"},
    };
    for (const InstalmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = m_juro.calculate(loan(c.value, "", c.count, c.days, c.rate), kToday);
        EXPECT_TRUE(r.calculated) << show(r);
        EXPECT_EQ(r.boxes.txtValPrest, QString::fromLatin1(c.instalment)) << show(r);
        EXPECT_EQ(r.boxes.txtValFinal, QString::fromLatin1(c.finalAmount)) << show(r);
        EXPECT_EQ(r.boxes.txtJuroAp, QString::fromLatin1(c.rate)) << "the given rate is not touched";
        EXPECT_FALSE(r.message.has_value());
        EXPECT_EQ(r.focus, Focus::cmdCalcular);
        EXPECT_EQ(r.progressMark, Mark::Cleared);
    }
}

TEST_F(SolverTest, InstalmentMode_TwelveAtTwoPercentTakesThirtyFourPassesAndLeavesTheCentBelow)
{
    const auto r = m_juro.calculate(loan("1000.00", "", "12", "30", "2"), kToday);
    EXPECT_EQ(r.passes, 34) << show(r);
    // 94.55 leaves about 0.13 unpaid; 94.56 would overpay.
    EXPECT_GT(r.remainingBalance, 0.12);
    EXPECT_LT(r.remainingBalance, 0.14);
    EXPECT_EQ(r.boxes.txtJuroTot, QStringLiteral("134.60"));
}

// Instalments worked out apart from the step search with the annuity formula on exact fractions,
// P = V (1 + r d/30) (1+r)^(n-1) / (1 + ((1+r)^(n-1) - 1) / r), rounded down to the cent as the
// search leaves it.
TEST_F(SolverTest, InstalmentMode_AgreesWithTheAnnuityFormulaRoundedDownToTheCent)
{
    struct Case {
        const char* value;
        const char* count;
        const char* days;
        const char* rate;
        double exact; // the annuity formula
        const char* instalment;
    };
    const std::vector<Case> cases = {
        {"25000", "60", "30", "1.99", 717.4588862284181, "717.45"},
        {"5000", "36", "15", "3.5", 242.25427841862478, "242.25"},
        {"100000", "250", "30", "1", 1090.6441153481219, "1,090.64"},
        {"123456.78", "48", "30", "1.25", 3435.8945659697392, "3,435.89"},
        {"1000", "12", "0", "2", 92.70548688524656, "92.70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + c.count + " at " + c.rate + "%, " + c.days + " days");
        const auto r = m_juro.calculate(loan(c.value, "", c.count, c.days, c.rate), kToday);
        ASSERT_TRUE(r.calculated) << show(r);
        EXPECT_EQ(r.boxes.txtValPrest, QString::fromLatin1(c.instalment)) << "annuity " << c.exact;
        EXPECT_GE(r.remainingBalance, 0.0) << "the instalment never overpays";
    }
}

struct RateCase {
    const char* name;
    const char* count;
    const char* days;
    const char* instalment;
    const char* rate; // expected text of the rate box
};

// The rate found is the smallest multiple of 0.000001 at which the loan is repaid. The cases the
// window is known by, and thresholds found apart from the search by bisection on exact fractions.
TEST_F(SolverTest, RateMode_FindsTheSmallestRateThatRepaysTheLoan)
{
    const std::vector<RateCase> cases = {
        {"12 of 100", "12", "30", "100.00", "2.922855"},
        {"3 of 400 paid at once", "3", "0", "400.00", "21.525044"},
        {"one of 1100 stops where the balance is exactly zero", "1", "30", "1100.00", "10"},
        {"2 of 400 do not repay: a negative rate", "2", "30", "400.00", "-13.667504"},
        {"12 of 80 do not repay", "12", "30", "80.00", "-0.62251"},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = m_juro.calculate(loan("1000.00", c.instalment, c.count, c.days, "5"), kToday);
        EXPECT_TRUE(r.calculated) << show(r);
        EXPECT_EQ(r.boxes.txtJuroAp, QString::fromLatin1(c.rate)) << show(r);
        EXPECT_GE(r.remainingBalance, 0.0);
    }

    struct Bisected {
        const char* value;
        const char* count;
        const char* days;
        const char* instalment;
        const char* rate;
    };
    const std::vector<Bisected> bisected = {
        {"20000", "48", "30", "600", "1.599093"},
        {"5000", "250", "30", "60", "1.127189"},
        {"7500", "18", "10", "500", "2.155559"},
    };
    for (const Bisected& c : bisected) {
        SCOPED_TRACE(std::string(c.value) + " in " + c.count + " of " + c.instalment);
        const auto r = m_juro.calculate(loan(c.value, c.instalment, c.count, c.days, ""), kToday);
        EXPECT_TRUE(r.calculated) << show(r);
        EXPECT_EQ(r.boxes.txtJuroAp, QString::fromLatin1(c.rate)) << show(r);
    }
}

TEST_F(SolverTest, RateMode_FinalAmountIsCountTimesInstalmentAndTheRateReproducesIt)
{
    const auto found = m_juro.calculate(loan("1000.00", "100", "12", "30", ""), kToday);
    ASSERT_TRUE(found.calculated) << show(found);
    EXPECT_EQ(found.boxes.txtValPrest, QStringLiteral("100.00"));
    EXPECT_EQ(found.boxes.txtValFinal, QStringLiteral("1,200.00"));
    EXPECT_EQ(found.boxes.txtJuroTot, QStringLiteral("200.00"));

    // Feeding the rate found back gives the instalment again.
    const auto back = m_juro.calculate(loan("1000.00", "", "12", "30", found.boxes.txtJuroAp), kToday);
    ASSERT_TRUE(back.calculated) << show(back);
    EXPECT_EQ(back.boxes.txtValPrest, QStringLiteral("100.00")) << show(back);
}

TEST_F(SolverTest, BothGiven_APositiveInstalmentWinsAndTheRateIsSearchedFromFifteen)
{
    const auto r = m_juro.calculate(loan("1000.00", "100.00", "12", "30", "7"), kToday);
    EXPECT_TRUE(r.calculated) << show(r);
    EXPECT_EQ(r.boxes.txtJuroAp, QStringLiteral("2.922855"));
}

struct RefusalCase {
    const char* name;
    FinancingBoxes boxes;
    int message;
    Focus focus;
    Mark mark;
};

TEST_F(SolverTest, Validation_RefusesEachMissingInputWithItsMessageAndBox)
{
    using namespace InterestMessages;
    const std::vector<RefusalCase> cases = {
        {"no value", loan("", "", "12", "30", "2"), kNoValue, Focus::txtValVista, Mark::Untouched},
        {"value 0", loan("0", "", "12", "30", "2"), kNoValue, Focus::txtValVista, Mark::Untouched},
        {"empty count", loan("1000", "", "", "30", "2"), kBadCount, Focus::txtParcelas, Mark::Untouched},
        {"count 0", loan("1000", "", "0", "30", "2"), kBadCount, Focus::txtParcelas, Mark::Untouched},
        {"count 00", loan("1000", "", "00", "30", "2"), kBadCount, Focus::txtParcelas, Mark::Untouched},
        {"no days", loan("1000", "", "12", "", "2"), kNoDays, Focus::txtDias, Mark::Untouched},
        {"neither instalment nor rate", loan("1000", "", "12", "30", ""), kNoInstalmentNorRate,
         Focus::txtValPrest, Mark::Untouched},
        {"rate below half a cent", loan("1000", "", "12", "30", "0.004"), kNoInstalmentNorRate,
         Focus::txtValPrest, Mark::Untouched},
        {"instalment equal to the value", loan("1000", "1000", "2", "30", ""), kInstalmentTooHigh,
         Focus::txtValPrest, Mark::LeftSet},
        {"instalment above the value", loan("1000", "1500", "12", "30", ""), kInstalmentTooHigh,
         Focus::txtValPrest, Mark::LeftSet},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = m_juro.calculate(c.boxes, kToday);
        EXPECT_EQ(r.message.value_or(0), c.message) << show(r);
        EXPECT_EQ(r.icon, Icon::Exclamation);
        EXPECT_EQ(r.focus, c.focus);
        EXPECT_EQ(r.progressMark, c.mark);
        EXPECT_FALSE(r.calculated);
        EXPECT_EQ(r.passes, 0);
    }
}

TEST_F(SolverTest, Validation_ReformatsTheBoxesItHasPassedEvenWhenItRefusesLater)
{
    const auto r = m_juro.calculate(loan("1234.5", "", "12", "5", ""), kToday);
    EXPECT_EQ(r.message.value_or(0), InterestMessages::kNoInstalmentNorRate);
    EXPECT_EQ(r.boxes.txtValVista, QStringLiteral("1,234.50"));
    EXPECT_EQ(r.boxes.txtValPrest, QStringLiteral("0.00"));
    EXPECT_EQ(r.boxes.txtDias, QStringLiteral("05"));
}

TEST_F(SolverTest, CommaLocale_ReadsValuesAndRatesWithTheUsersSymbols)
{
    // 0,50 reads as 0 the old way, with "." as the point whatever the locale.
    const auto half = m_juroComma.calculate(loan("0,50", "", "12", "30", "2"), kToday);
    EXPECT_EQ(half.message.value_or(0), InterestMessages::kNoValue);

    const auto tiny = m_juroComma.calculate(loan("1000", "", "12", "30", "0,004"), kToday);
    EXPECT_EQ(tiny.message.value_or(0), InterestMessages::kNoInstalmentNorRate);

    const auto r = m_juroComma.calculate(loan("1.000,00", "", "12", "30", "2,"), kToday);
    EXPECT_TRUE(r.calculated) << show(r);
    EXPECT_EQ(r.boxes.txtJuroAp, QStringLiteral("2,0")) << "a rate with the separator is rewritten";
    EXPECT_EQ(r.boxes.txtValPrest, QStringLiteral("94,55"));
    EXPECT_EQ(r.boxes.txtValFinal, QStringLiteral("1.134,60"));

    const auto rounded = m_juroComma.calculate(loan("1000", "", "12", "30", "2,12345678"), kToday);
    EXPECT_EQ(rounded.boxes.txtJuroAp, QStringLiteral("2,123457"));

    const auto rate = m_juroComma.calculate(loan("1000", "100", "12", "30", ""), kToday);
    EXPECT_EQ(rate.boxes.txtJuroAp, QStringLiteral("2,922855")) << show(rate);
}

TEST_F(SolverTest, SingleInstalment_OnlyTheTextOneCountsAsOne)
{
    // "01" runs as one instalment but gets neither the single-instalment case nor its skips.
    const auto tooHigh = m_juro.calculate(loan("1000", "1100", "01", "30", ""), kToday);
    EXPECT_EQ(tooHigh.message.value_or(0), InterestMessages::kInstalmentTooHigh);

    const auto one = m_juro.calculate(loan("1000", "1100", "1", "30", ""), kToday);
    EXPECT_TRUE(one.calculated) << show(one);
    EXPECT_EQ(one.boxes.txtJuroAp, QStringLiteral("10"));

    // The text "1" takes one pass and adds the balance; "01" searches its way to the same 1020.00,
    // where the balance is exactly zero.
    const auto single = m_juro.calculate(loan("1000", "", "1", "30", "2"), kToday);
    EXPECT_EQ(single.passes, 1);
    const auto searched = m_juro.calculate(loan("1000", "", "01", "30", "2"), kToday);
    EXPECT_TRUE(searched.calculated) << show(searched);
    EXPECT_GT(searched.passes, 1);
    EXPECT_EQ(searched.boxes.txtValPrest, QStringLiteral("1,020.00")) << show(searched);
}

// Answers hundreds of thousands of coarse steps from the start: the search ends exactly where
// running every pass would, without running them. The figures come from a separate run of the
// staged search in exact decimal arithmetic.
TEST_F(SolverTest, FarAnswers_AreFoundExactlyAsEveryPassWouldFindThem)
{
    struct Case {
        const char* name;
        FinancingBoxes boxes;
        const char* instalment;
        const char* rate;
        qint64 passes;
    };
    const std::vector<Case> cases = {
        // 1.5 thousand million to start, 202,072 steps of 1000 up, then back down to the cent.
        {"18 thousand million in 12 at 2%", loan("18000000000", "", "12", "30", "2"), "1,702,072,739.21", "2",
         202094},
        // One instalment of a thousand million for 1000: the rate climbs by 1 from 15 to
        // 99999900, where the balance is exactly 0.
        {"one instalment a million times the value", loan("1000", "1000000000", "1", "30", ""),
         "1,000,000,000.00", "99999900", 99999886},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = m_juro.calculate(c.boxes, kToday);
        ASSERT_TRUE(r.calculated) << show(r);
        EXPECT_EQ(r.boxes.txtValPrest, QString::fromLatin1(c.instalment)) << show(r);
        EXPECT_EQ(r.boxes.txtJuroAp, QString::fromLatin1(c.rate)) << show(r);
        EXPECT_EQ(r.passes, c.passes) << show(r);
        EXPECT_LT(r.balancePasses, 1000) << show(r);
    }
}

TEST_F(SolverTest, Failure_ABalanceAboveOnePercentOfTheValueIsACalculationError)
{
    struct Case {
        const char* name;
        FinancingBoxes boxes;
        const char* finalAmount;
    };
    const std::vector<Case> cases = {
        // The search ends at 100.00 with 1000.00 unpaid.
        {"250 at 10%", loan("1000.00", "", "250", "30", "10"), "25,000.00"},
        {"250 of 300", loan("1000.00", "300.00", "250", "30", ""), "75,000.00"},
        // The cent below the exact 20.1426 leaves about 18 unpaid after 250 months at 2%.
        {"250 at 2%", loan("1000.00", "", "250", "30", "2"), "5,035.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = m_juro.calculate(c.boxes, kToday);
        EXPECT_FALSE(r.calculated);
        EXPECT_EQ(r.message.value_or(0), InterestMessages::kCalculationError) << show(r);
        EXPECT_EQ(r.icon, Icon::Stop);
        EXPECT_EQ(r.boxes.txtJuroAp, QStringLiteral("Erro"));
        EXPECT_EQ(r.boxes.txtValPrest, QStringLiteral("Erro"));
        EXPECT_EQ(r.boxes.txtValFinal, QString::fromLatin1(c.finalAmount)) << "written before the failure";
        EXPECT_EQ(r.progressMark, Mark::Cleared);
    }
}

// Inputs for which the search would never end: the solver stops and reports the calculation
// error instead of hanging the window.
TEST_F(SolverTest, Failure_ASearchThatCannotEndIsACalculationError)
{
    struct Case {
        const char* name;
        FinancingBoxes boxes;
    };
    const std::vector<Case> cases = {
        // Below -100% a period's factor turns negative and the balance never changes sign.
        {"2 instalments of 1.00", loan("1000.00", "1.00", "2", "30", "")},
        // The answer lies thousands of millions of coarse steps away, at about 9e13, where 15
        // significant digits hold no cents: the last stage's step cannot move the value.
        {"an answer whose cents do not fit the plain text", loan("99999999999999", "", "2", "30", "50")},
        {"a count that is not a byte", loan("1000.00", "", "300", "30", "2")},
        // 15 significant digits: adding 1000 to 5e19 gives the same text back.
        {"a step too small to move the value", loan("99999999999999999999", "", "2", "30", "2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = m_juro.calculate(c.boxes, kToday);
        EXPECT_FALSE(r.calculated);
        EXPECT_EQ(r.message.value_or(0), InterestMessages::kCalculationError) << show(r);
        EXPECT_LE(r.balancePasses, 2 * StepRun::kMaxSingleSteps) << "the window never freezes";
        EXPECT_EQ(r.boxes.txtJuroAp, QStringLiteral("Erro"));
    }
}

// A rate cannot take more than the whole balance of a month: the search may land on one that
// does (a short first period repays the loan at -2999.7% a month), and that is no answer.
TEST_F(SolverTest, Failure_ARateOfMinusOneHundredPercentOrBelowIsNoAnswer)
{
    struct Case {
        const char* name;
        InstalmentSolver& solver;
        FinancingBoxes boxes;
        const char* first; // frmJuro2's first instalment
        const char* rate;  // expected; empty for the calculation error
    };
    const std::vector<Case> cases = {
        {"one of 0.01 after a month: just above the bound", m_juro, loan("1000.00", "0.01", "1", "30", ""),
         "", "-99.999"},
        {"one of 10.00 after a month", m_juro, loan("1000.00", "10.00", "1", "30", ""), "", "-99"},
        {"one of 0.10 after a day: -2999.7% a month", m_juro, loan("1000.00", "0.10", "1", "1", ""), "", ""},
        {"one of 0.01 after 15 days: -199.998% a month", m_juro, loan("1000.00", "0.01", "1", "15", ""), "",
         ""},
        {"three of 0.10, the first after a day", m_juro, loan("1000.00", "0.10", "3", "1", ""), "", ""},
        {"a first of 500 after 15 days: exactly -100%", m_juro2, loan("1000.00", "0.01", "1", "15", ""),
         "500", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinancingBoxes boxes = c.boxes;
        boxes.txt1Parcela = QString::fromLatin1(c.first);
        const auto r = c.solver.calculate(boxes, kToday);
        if (*c.rate) {
            EXPECT_TRUE(r.calculated) << show(r);
            EXPECT_EQ(r.boxes.txtJuroAp, QString::fromLatin1(c.rate)) << show(r);
        } else {
            EXPECT_FALSE(r.calculated) << show(r);
            EXPECT_EQ(r.message.value_or(0), InterestMessages::kCalculationError) << show(r);
            EXPECT_EQ(r.icon, Icon::Stop);
            EXPECT_EQ(r.boxes.txtJuroAp, QStringLiteral("Erro"));
            EXPECT_EQ(r.boxes.txtValPrest, QStringLiteral("Erro"));
            EXPECT_EQ(r.progressMark, Mark::Cleared);
        }
    }
}

TEST_F(SolverTest, Failure_AnOverflowingBalanceIsNeverAResult)
{
    const auto r = m_juro.calculate(loan("1000.00", "", "250", "30", "1e300"), kToday);
    EXPECT_FALSE(r.calculated);
    EXPECT_EQ(r.message.value_or(0), InterestMessages::kCalculationError) << show(r);
}

TEST_F(SolverTest, TotalInterest_IsFinalLessValueOrNothingWhenEitherIsNoNumber)
{
    EXPECT_EQ(m_juro.totalInterest(QStringLiteral("1,000.00"), QStringLiteral("1,134.60")),
              std::optional<QString>(QStringLiteral("134.60")));
    EXPECT_EQ(m_juro.totalInterest(QStringLiteral("1,000.00"), QStringLiteral("Erro")), std::nullopt);
}

// ----- frmJuro2: first instalment, due day and due dates -----

FinancingBoxes loan2(const QString& value, const QString& instalment, const QString& count,
                     const QString& days, const QString& rate, const QString& first, const QString& dueDay)
{
    FinancingBoxes b = loan(value, instalment, count, days, rate);
    b.txt1Parcela = first;
    b.txtDiaVct = dueDay;
    return b;
}

TEST_F(SolverTest, Juro2_WithoutFirstInstalmentOrDueDayGivesTheSameAnswerAsJuro)
{
    const auto r = m_juro2.calculate(loan2("1000.00", "", "12", "30", "2", "", ""), kToday);
    EXPECT_TRUE(r.calculated) << show(r);
    EXPECT_EQ(r.boxes.txtValPrest, QStringLiteral("94.55"));
    EXPECT_EQ(r.boxes.txt1Parcela, QStringLiteral("94.55"))
        << "the first instalment defaults to the fixed one";
    EXPECT_EQ(r.boxes.txtValFinal, QStringLiteral("1,134.60"));

    const auto rate = m_juro2.calculate(loan2("1000.00", "100", "12", "30", "", "", ""), kToday);
    EXPECT_EQ(rate.boxes.txtJuroAp, QStringLiteral("2.922855"));
    EXPECT_EQ(rate.boxes.txt1Parcela, QStringLiteral("100.00"));
}

TEST_F(SolverTest, Juro2_AGivenFirstInstalmentIsPaidInPeriodOneAndCountedOnceInTheFinalAmount)
{
    // 3 instalments of 100 after a first of 250 on 400: the final amount is 450, before the search.
    const auto rate = m_juro2.calculate(loan2("400.00", "100.00", "3", "30", "", "250.00", ""), kToday);
    EXPECT_EQ(rate.boxes.txtValFinal, QStringLiteral("450.00"));
    EXPECT_EQ(rate.boxes.txt1Parcela, QStringLiteral("250.00"));
    // 400 = 250/(1+i) + 100/(1+i)^2 + 100/(1+i)^3: the smallest i in millionths of a percent
    // that repays, by bisection on exact fractions, is 7.431534.
    EXPECT_TRUE(rate.calculated) << show(rate);
    EXPECT_EQ(rate.boxes.txtJuroAp, QStringLiteral("7.431534")) << show(rate);

    // Instalment mode: the search finds instalments 2 to n; the first stays as given.
    // 1000 = 300/1.02 + P (1/1.02^2 + ... + 1/1.02^12) gives P = 73.5681... (exact fractions).
    const auto inst = m_juro2.calculate(loan2("1000.00", "", "12", "30", "2", "300.00", ""), kToday);
    EXPECT_TRUE(inst.calculated) << show(inst);
    EXPECT_EQ(inst.boxes.txtValPrest, QStringLiteral("73.56")) << show(inst);
    EXPECT_EQ(inst.boxes.txt1Parcela, QStringLiteral("300.00"));
    EXPECT_EQ(inst.boxes.txtValFinal, QStringLiteral("1,109.16")); // 11 x 73.56 + 300
}

TEST_F(SolverTest, Juro2_KeepsTheDueDatesOfTheScheduleInDatasVencimento)
{
    const auto r = m_juro2.calculate(loan2("1000.00", "", "5", "30", "3", "", "10"), kToday);
    ASSERT_TRUE(r.calculated) << show(r);
    ASSERT_TRUE(r.datasVencimento.has_value());
    const QList<QDate> expected = {QDate(),
                                   QDate(2026, 3, 31),
                                   QDate(2026, 4, 10),
                                   QDate(2026, 5, 10),
                                   QDate(2026, 6, 10),
                                   QDate(2026, 7, 10),
                                   QDate()};
    EXPECT_EQ(*r.datasVencimento, expected);

    const auto full = m_juro2.calculate(loan2("100000", "", "250", "30", "1", "", ""), kToday);
    ASSERT_TRUE(full.datasVencimento.has_value());
    EXPECT_EQ(full.datasVencimento->size(), 252) << "elements 0 to 251";
    EXPECT_FALSE(full.datasVencimento->at(0).isValid());
    EXPECT_EQ(full.datasVencimento->at(250), QDate(2046, 9, 12)) << "today + 30 x 250 days";
    EXPECT_FALSE(full.datasVencimento->at(251).isValid());

    const auto onDay5 = m_juro2.calculate(loan2("100000", "", "250", "30", "1", "", "5"), kToday);
    EXPECT_TRUE(onDay5.calculated) << show(onDay5);
    ASSERT_TRUE(onDay5.datasVencimento.has_value());
    EXPECT_EQ(onDay5.datasVencimento->at(1), QDate(2026, 3, 31));
    EXPECT_EQ(onDay5.datasVencimento->at(2), QDate(2026, 4, 5));
    EXPECT_EQ(onDay5.datasVencimento->at(250), QDate(2046, 12, 5)) << "249 months after March 2026";
}

// With a due day every later period earns rate / 30 per day of its real length. Worked out apart
// from the search on exact fractions: periods of 30, 10, 30, 31 and 30 days at 3% a month
// (rates 3, 1, 3, 3.1, 3) give the instalment 215.0797..., so 215.07; every 30 days, the
// annuity 218.3545..., so 218.35.
TEST_F(SolverTest, Juro2_DueDaySchedulePeriodsEarnTheRateOfTheirLength)
{
    const auto r = m_juro2.calculate(loan2("1000.00", "", "5", "30", "3", "", "10"), kToday);
    ASSERT_TRUE(r.calculated) << show(r);
    EXPECT_EQ(r.boxes.txtValPrest, QStringLiteral("215.07")) << show(r);
    const auto thirty = m_juro2.calculate(loan2("1000.00", "", "5", "30", "3", "", ""), kToday);
    EXPECT_EQ(thirty.boxes.txtValPrest, QStringLiteral("218.35")) << show(thirty);
}

TEST_F(SolverTest, Juro2_ADueDayOutsideOneToTwentyEightIsRefusedWithTheDueDayMessage)
{
    for (const char* day : {"0", "00", "29"}) {
        SCOPED_TRACE(day);
        const auto r = m_juro2.calculate(loan2("1000.00", "", "5", "30", "3", "", day), kToday);
        EXPECT_EQ(r.message.value_or(0), InterestMessages::kBadDueDay) << show(r);
        EXPECT_EQ(r.focus, Focus::txtDiaVct);
        EXPECT_FALSE(r.calculated);
        EXPECT_EQ(r.progressMark, Mark::Untouched);
        ASSERT_TRUE(r.datasVencimento.has_value()) << "renewed once the count has passed";
        for (const QDate& d : *r.datasVencimento)
            EXPECT_FALSE(d.isValid());
    }
}

TEST_F(SolverTest, Juro2_ARefusalBeforeTheCountLeavesTheOldDueDatesAndOneAfterItEmptiesThem)
{
    const auto beforeCount = m_juro2.calculate(loan2("", "", "5", "30", "3", "", ""), kToday);
    EXPECT_FALSE(beforeCount.datasVencimento.has_value());

    const auto afterCount = m_juro2.calculate(loan2("1000", "", "5", "", "3", "", ""), kToday);
    EXPECT_EQ(afterCount.message.value_or(0), InterestMessages::kNoDays);
    ASSERT_TRUE(afterCount.datasVencimento.has_value());
    EXPECT_EQ(afterCount.datasVencimento->size(), 7);
    for (const QDate& d : *afterCount.datasVencimento)
        EXPECT_FALSE(d.isValid());
}

} // namespace

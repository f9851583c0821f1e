/*
 * Checks AddingEngine, the arithmetic under the adding tape. It covers applying a pending operator
 * between a total and the shown value, and the percent rule chosen by the stored operator key. It
 * also covers the three-digit step counter, whose zero marks a closed calculation, and getting a
 * key back from an undone operator. Values are text in comma-decimal form, so "1.000,50" reads as
 * 1000.5.
 */
#include "commanumbers.h"
#include "core/addingengine.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

// applied() gives nullopt instead of a number whenever the step cannot be made: a zero divisor, a
// product past the double range (1E308 times 10), an operator other than + - * /, an unreadable
// total, or a shown value in time form.
TEST(AddingEngine, PendingOperatorAppliesTheShownValueToTheTotal)
{
    struct Case {
        const char* total;
        const char* op;
        const char* shown;
        std::optional<double> result;
    };
    const std::vector<Case> cases = {
        {"1.000,50", "+", "2,25", 1002.75},
        {"10", "-", "12", -2.0},
        {"10", "*", "2,5", 25.0},
        {"10", "/", "4", 2.5},
        {"10", "/", "0", std::nullopt},     // division by zero: the total stays
        {"1E308", "*", "10", std::nullopt}, // overflow: the total stays
        {"10", "%", "5", std::nullopt},
        {"10", "T", "5", std::nullopt},
        {"10", "", "5", std::nullopt},
        {"abc", "+", "5", std::nullopt},
        {"10", "+", "01:00:00", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.total) + " " + c.op + " " + c.shown);
        // A fresh engine for each case, so no total or operator carries over from the one before.
        AddingEngine engine(kComma);
        engine.setTotal(QString::fromLatin1(c.total));
        engine.setPendingOperator(QString::fromLatin1(c.op));
        EXPECT_EQ(engine.applied(QString::fromLatin1(c.shown)), c.result);
    }
}

TEST(AddingEngine, PercentFollowsTheOperatorKeyLastPressed)
{
    struct Case {
        const char* key;
        double result;
    };
    // 200 and 10 %: "+" (or Enter adding) adds it, "-" takes it off, the others take the share.
    const std::vector<Case> cases = {{"43", 220.0}, {"2", 220.0}, {"45", 180.0}, {"42", 20.0}, {"47", 20.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        AddingEngine engine(kComma);
        engine.setTotal(QStringLiteral("200"));
        // Worked: 10 % of 200 is 20. Key 43, which takeKeyOfPendingOperator gives for "+", yields
        // 200 + 20 = 220, key 45 yields 180, and 42 and 47 yield the share of 20 alone.
        engine.setCodigoOperador(QString::fromLatin1(c.key));
        const std::optional<double> result = engine.withPercent(QStringLiteral("10"));
        // ASSERT stops the case before the optional is dereferenced.
        ASSERT_TRUE(result.has_value());
        EXPECT_DOUBLE_EQ(*result, c.result);
    }
}

TEST(AddingEngine, CounterCountsInThreeDigitsAndZeroClosesTheCalculation)
{
    // One engine through the whole test, because each step starts from the counter the last one
    // left. Going from 000 to 001 opens a calculation, and going back to 000 closes it again.
    AddingEngine engine(kComma);
    EXPECT_TRUE(engine.calculationClosed());
    EXPECT_TRUE(engine.countStep(1));
    EXPECT_EQ(engine.counter(), QStringLiteral("001"));
    EXPECT_FALSE(engine.calculationClosed());
    EXPECT_TRUE(engine.countStep(-1));
    EXPECT_TRUE(engine.calculationClosed());
    // setCounter reports whether the counter changed, so writing the same value returns false.
    EXPECT_FALSE(engine.setCounter(QStringLiteral("000"))) << "an unchanged counter is no step";

    // A counter that is not digits makes countStep refuse and leaves the text as it was.
    engine.setCounter(QStringLiteral("x"));
    EXPECT_FALSE(engine.countStep(1)) << "a counter that is no number stays";
    EXPECT_EQ(engine.counter(), QStringLiteral("x"));
}

TEST(AddingEngine, UndoneOperatorGetsItsKeyBackForThePercentRule)
{
    AddingEngine engine(kComma);
    engine.setCodigoOperador(QStringLiteral("45"));
    engine.setPendingOperator(QStringLiteral("+"));
    // The pending "+" overwrites the earlier key 45 with its own key, so a later percent adds
    // instead of subtracting.
    engine.takeKeyOfPendingOperator();
    EXPECT_EQ(engine.codigoOperador(), QStringLiteral("43"));
    engine.setPendingOperator(QStringLiteral("T"));
    // "T" has no key, so the key from the step before is kept.
    engine.takeKeyOfPendingOperator();
    EXPECT_EQ(engine.codigoOperador(), QStringLiteral("43")) << "no key for a total";
}

} // namespace

#include "interest/steprun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The stage as the search has always run it: one pass at a time, each sum through its plain text.
struct Plain {
    double value;
    qint64 steps;
    bool ended;
};

Plain runEveryPass(const InterestNumbers& numbers, double start, double step, double target)
{
    double value = start;
    for (qint64 steps = 1; steps < 10000000; ++steps) {
        const double next = numbers.number(numbers.plain(value + step)).value_or(value);
        if (next == value)
            return {value, steps, false};
        value = next;
        if (!(step > 0 ? target - value > 0 : target - value < 0))
            return {value, steps, true};
    }
    return {value, 0, false};
}

// Counting the passes of a stage gives the value and the count that running them gives, in the
// places where the plain text's rounding could make the two part: values crossing zero, values
// whose sums need more than 15 digits, starts with more digits than the step, rates of a
// millionth and amounts of millions.
TEST(StepRunTest, CountedPassesEndWhereRunningEveryPassEnds)
{
    const NumberText text(QLatin1Char('.'), QLatin1Char(','));
    const InterestNumbers numbers(text);
    struct Case {
        const char* name;
        double start;
        double step;
        double target; // the stage goes on while the value has not passed it
    };
    const std::vector<Case> cases = {
        {"instalment up by thousands", 1500.37, 1000, 170207.21},
        {"down by hundreds across zero", 5000.01, -100, -2345.678},
        {"a start with more digits than the step", 0.123456789, 0.001, 7.5},
        {"tenths from just below zero", -0.05, 0.1, 12.34},
        {"millionths of a rate", 2.9, 0.000001, 2.922855},
        {"millionths across zero", 0.00001, -0.000001, -0.0000125},
        {"cents near the edge of 15 digits", 9999999999990.01, 0.01, 9999999999999.99},
        {"thousands across a power of ten", 999999999999000.5, 1000, 1000000000020000},
        {"cents where the plain text holds none", 99999999999999.5, 0.01, 99999999999999.9},
        {"a value whose sum rounds at the first step", 123456789012345.6, 1, 123456789012360.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Plain expected = runEveryPass(numbers, c.start, c.step, c.target);
        StepRun run(
            numbers, [&c](double v) { return std::optional<double>(c.target - v); },
            [](double) { return true; });
        const std::optional<StepRun::End> end =
            run.run(c.start, c.target - c.start, c.step,
                    [&c](double look) { return c.step > 0 ? look > 0 : look < 0; });
        ASSERT_EQ(end.has_value(), expected.ended);
        if (!end)
            continue;
        EXPECT_EQ(numbers.plain(end->value), numbers.plain(expected.value));
        EXPECT_EQ(end->value, expected.value);
        EXPECT_EQ(end->steps, expected.steps);
    }
}

TEST(StepRunTest, StageRuleTakesEachRowWhileItsSignLastsAndNeverGoesBack)
{
    struct Case {
        int stage;
        double look;
        std::optional<int> row;
    };
    const std::vector<Case> cases = {
        {0, 5, 0}, {0, -5, 1}, {0, 0, std::nullopt}, {1, -5, 1},           {1, 5, 2}, {2, 5, 2}, {2, -5, 3},
        {4, 5, 4}, {4, -5, 5}, {5, -5, 5},           {5, 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", look " << c.look);
        EXPECT_EQ(StepRun::nextRow(6, c.stage, c.look), c.row);
    }
}

} // namespace

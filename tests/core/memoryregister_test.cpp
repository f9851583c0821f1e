/*
 * Checks MemoryRegister, which adds or subtracts the shown value by sign, keeps the sum as comma
 * text without trailing zeros and reports red while it is negative. A press with no shown number
 * leaves it unchanged, a sum that overflows keeps the old memory, and clear empties the text so
 * the next press starts from zero.
 */
#include "commanumbers.h"
#include "core/memoryregister.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

TEST(MemoryRegister, SumsShownValuesAndTurnsRedWhenNegative)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::optional<double>>> presses;
        const char* text;
        bool red;
    };
    const std::vector<Case> cases = {
        {"plus into an empty memory", {{1, 12.5}}, "12,5", false},
        {"minus into an empty memory", {{-1, 12.5}}, "-12,5", true},
        {"back above zero", {{-1, 2.0}, {1, 5.0}}, "3", false},
        {"display no number", {{1, 4.0}, {1, std::nullopt}}, "4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryRegister memory(kComma);
        // Each pair is a sign, 1 or -1, and the display's value, nullopt when it shows no number.
        for (const auto& [sign, shown] : c.presses)
            memory.add(sign, shown);
        EXPECT_EQ(memory.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(memory.shownRed(), c.red);
    }
}

TEST(MemoryRegister, SumThatOverflowsKeepsTheMemory)
{
    const double huge = std::numeric_limits<double>::max();
    MemoryRegister memory(kComma);
    memory.add(1, huge);
    const QString before = memory.text();
    ASSERT_FALSE(before.isEmpty());
    memory.add(1, huge);
    EXPECT_EQ(memory.text(), before);
}

TEST(MemoryRegister, ClearEmptiesItAndTheNextSumStartsAfresh)
{
    MemoryRegister memory(kComma);
    memory.add(-1, 5.0);
    memory.clear();
    EXPECT_TRUE(memory.text().isEmpty());
    memory.add(1, 2.0);
    EXPECT_EQ(memory.text(), QStringLiteral("2"));
    EXPECT_FALSE(memory.shownRed());
}

} // namespace

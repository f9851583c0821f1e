/*
 * Tests the four colour schemes: how a stored setting maps to a scheme number, the order a double
 * click on the keypad walks through them, and a few colours that tell the schemes apart.
 */
#include "mainwindow/colourschemes.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

// Double clicks on the keypad's frame go round every scheme and come back, whatever was stored.
TEST(ColourSchemes, KeypadCycleVisitsEverySchemeFromAnyStart)
{
    struct Case {
        const char* stored;
        int next;
    };
    // The cycle is 1, 2, 4, 3 and back to 1; an empty, unknown or zero-padded setting such as "01"
    // starts again at 1.
    const std::vector<Case> cases = {{"1", 2}, {"2", 4}, {"4", 3}, {"3", 1}, {"", 1}, {"7", 1}, {"01", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ColourSchemes::next(QString::fromLatin1(c.stored)), c.next);
    }
    QString stored = QStringLiteral("1");
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        const int scheme = ColourSchemes::next(stored);
        seen.push_back(scheme);
        stored = QString::number(scheme);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 3, 1}));
}

TEST(ColourSchemes, StoredSettingNamesOneOfFourSchemes)
{
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(ColourSchemes::stored(QString::number(n)), n);
        EXPECT_TRUE(ColourSchemes::scheme(n).has_value());
    }
    // Only the exact text 1 to 4 counts: padding, a trailing space or a number outside the range
    // gives no scheme.
    for (const char* setting : {"", "0", "5", "01", "1 ", "x"}) {
        SCOPED_TRACE(setting);
        EXPECT_FALSE(ColourSchemes::stored(QString::fromLatin1(setting)).has_value());
    }
    EXPECT_FALSE(ColourSchemes::scheme(0).has_value());
    EXPECT_TRUE(ColourSchemes::scheme(1)->buttonFace) << "the first scheme follows the desktop";
    EXPECT_FALSE(ColourSchemes::scheme(2)->operators.has_value()) << "the second keeps the keys' colour";
    EXPECT_EQ(ColourSchemes::scheme(3)->window, QColor(255, 255, 0));
}

} // namespace

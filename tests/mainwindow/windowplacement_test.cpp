/*
 * Checks that WindowPlacement::place keeps a stored window position wholly on a 15-twips-per-pixel
 * screen, one table of cases against the same window and screen. On each axis a stored value that
 * leaves the window off the screen is reset to 0 rather than pulled just inside. A first run with
 * nothing stored moves the window near the right edge.
 */
#include "mainwindow/windowplacement.h"

#include <gtest/gtest.h>

namespace
{

// A screen of 1024 x 768 pixels in twips, a window of 4000 x 6000 twips now at (1500, 1500).
constexpr double kScreenWidth = 15360;
constexpr double kScreenHeight = 11520;
constexpr double kWidth = 4000;
constexpr double kHeight = 6000;

TEST(WindowPlacement, StoredPlaceIsKeptOnTheScreen)
{
    struct Case {
        const char* name;
        WindowPlacement::Stored stored;
        double left;
        double top;
    };
    // The stored pairs give top first, then left. Left may reach 15360 - 4000 = 11360, so 12000
    // goes to 0; top may reach 11520 - 6000 = 5520, so 6000 goes to 0.
    const std::vector<Case> cases = {
        {"first run: near the right edge, where it is",
         {std::nullopt, std::nullopt, false},
         kScreenWidth - WindowPlacement::kRightMargin - kWidth,
         1500},
        {"stored place", {2000, 3000, true}, 3000, 2000},
        {"past the right edge", {2000, 12000, true}, 0, 2000},
        {"above the top", {-10, 3000, true}, 3000, 0},
        {"below the bottom", {6000, 3000, true}, 3000, 0},
        {"left edge stored but unreadable: where it is", {std::nullopt, std::nullopt, true}, 1500, 1500},
        {"off the left edge", {2000, -1, true}, 0, 2000},
        {"exactly fitting", {5520, 11360, true}, 11360, 5520},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window's current place (1500, 1500) is what the cases without a readable stored
        // place keep.
        const WindowPlacement::Place place =
            WindowPlacement::place(c.stored, 1500, 1500, kWidth, kHeight, kScreenWidth, kScreenHeight);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
    }
}

} // namespace

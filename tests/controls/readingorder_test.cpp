/*
 * Checks that ReadingOrder::order turns a list of rectangles into the index sequence a reader
 * follows. Each box is named by a letter, and the returned indices are spelled out as those
 * letters and compared with the expected string. The cases cover a row given out of order, a
 * slightly uneven row, a tall box, empty rectangles and an empty list.
 */
#include "controls/readingorder.h"

#include <gtest/gtest.h>

namespace
{

// Boxes of 20 pixels' height, named by letters, and the order a reader takes them in.
TEST(ReadingOrder, LinesFromTheTopEachFromTheLeft)
{
    struct Box {
        char name;
        QRect place;
    };
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::string order;
    };
    const std::vector<Case> cases = {
        {"one row, given right to left",
         {{'c', {300, 10, 50, 20}}, {'b', {200, 10, 50, 20}}, {'a', {0, 10, 50, 20}}},
         "abc"},
        {"a row a few pixels out of true reads as one",
         {{'b', {200, 8, 50, 20}}, {'a', {0, 20, 50, 20}}, {'c', {300, 27, 50, 20}}},
         "abc"},
        {"a box starting below the first box of a row begins the next",
         {{'b', {0, 30, 50, 20}}, {'a', {200, 10, 50, 20}}},
         "ab"},
        {"a low box far left comes after the row above it",
         {{'c', {0, 100, 50, 20}}, {'a', {400, 10, 50, 20}}, {'b', {10, 40, 50, 20}}},
         "abc"},
        {"a tall box holds the boxes beside it on its row",
         {{'a', {0, 0, 50, 90}}, {'c', {100, 60, 50, 20}}, {'b', {100, 0, 50, 20}}},
         "abc"},
        {"empty places keep their tops",
         {{'b', {40, 5, 0, 0}}, {'a', {0, 5, 0, 0}}, {'c', {0, 6, 0, 0}}},
         "abc"},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QRect> places;
        for (const Box& box : c.boxes)
            places.push_back(box.place);
        std::string order;
        // The indices point into places, which is filled in the same order as boxes, so each index
        // picks the letter of the box it came from.
        for (int i : ReadingOrder::order(places))
            order += c.boxes[size_t(i)].name;
        EXPECT_EQ(order, c.order);
    }
}

} // namespace

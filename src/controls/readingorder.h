#pragma once

#include <QRect>

#include <vector>

class QWidget;

// The order a reader takes the things on a window in: line by line from the top, each line from
// the left. A thing whose top lies above the bottom of the first one of a line stands on that
// line, so boxes of a row a few pixels out of true still read as one row.
class ReadingOrder
{
public:
    // The indexes of places, in reading order.
    static std::vector<int> order(const std::vector<QRect>& places);
    // widgets in reading order of their places in their parents.
    static std::vector<QWidget*> sorted(const std::vector<QWidget*>& widgets);
    // Tab walks widgets in the order given.
    static void chainTabs(const std::vector<QWidget*>& widgets);
};

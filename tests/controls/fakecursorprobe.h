#pragma once

#include "controls/cursorprobe.h"

// The pointer poll, answered by the test.
class FakeCursorProbe : public CursorProbe
{
public:
    bool isOver(const QWidget&) const override { return over; }
    bool over = true;
};

#pragma once

#include "controls/cursorprobe.h"

// Asks the windowing system where the pointer is and which widget lies under it.
class ScreenCursorProbe : public CursorProbe
{
public:
    bool isOver(const QWidget& widget) const override;
};

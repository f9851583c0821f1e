#pragma once

class QWidget;

// Tells whether the pointer is over a widget right now (the widget under the pointer is that
// widget), for controls that poll for the pointer leaving them.
class CursorProbe
{
public:
    virtual ~CursorProbe() = default;
    virtual bool isOver(const QWidget& widget) const = 0;
};

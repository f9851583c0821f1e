#pragma once

class CalculatorPort;
class QWidget;

// The windows the main window's menus open that live in libraries above the main window. The
// program hands them in (src/app); the main window offers an item only when it has its window.
class ToolWindows
{
public:
    virtual ~ToolWindows() = default;

    // mnuJuro: the interest calculator, modal over owner; returns once it has closed.
    virtual void mnuJuro_Click(QWidget* owner, CalculatorPort& calculator) = 0;
};

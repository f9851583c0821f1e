#pragma once

class CalculatorPort;
class QWidget;

// The windows the main window's menus open that live in libraries above the main window. The
// program hands them in (src/app); the main window offers an item only when it has its window.
class ToolWindows
{
public:
    virtual ~ToolWindows() = default;

    // mnuRegra: the rule of three, modal over owner; returns once it has closed.
    virtual void mnuRegra_Click(QWidget* owner) = 0;
    // mnuConverte: the unit converter, modal over owner; returns once it has closed.
    virtual void mnuConverte_Click(QWidget* owner) = 0;
};

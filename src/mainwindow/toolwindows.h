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
    // mnuRegra: the rule of three, modal over owner; returns once it has closed. Opens nothing
    // where the program has no such window.
    virtual void mnuRegra_Click(QWidget* /*owner*/) {}
    // mnuConverte: the unit converter, modal over owner; returns once it has closed. Opens
    // nothing where the program has no such window.
    virtual void mnuConverte_Click(QWidget* /*owner*/) {}
    // mnuData: the date calculator, modal over owner; returns once it has closed.
    virtual void mnuData_Click(QWidget* owner, CalculatorPort& calculator) = 0;
    // mnuPromissoria: a promissory note for the display's value, modal over owner; returns once
    // it has closed. Opens nothing where the program has no such window.
    virtual void mnuPromissoria_Click(QWidget* /*owner*/, CalculatorPort& /*calculator*/) {}
};

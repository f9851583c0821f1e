#pragma once

class PrintTarget;
class QWidget;
struct Services;

// The main window's items for the tool calculators that need nothing of the calculator: each
// opening shows a fresh window modally over owner and returns once it has closed.
class ToolCalculatorWindows
{
public:
    ToolCalculatorWindows(const Services& services, PrintTarget& printer);

    void mnuRegra_Click(QWidget* owner);
    void mnuConverte_Click(QWidget* owner);

private:
    const Services& m_services;
    PrintTarget& m_printer;
};

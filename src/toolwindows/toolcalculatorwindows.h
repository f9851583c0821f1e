#pragma once

class CalculatorPort;
class QWidget;
struct Services;

// The main window's items that open the tool calculators' windows, each modal over the main
// window; each returns when its window has closed.
class ToolCalculatorWindows
{
public:
    explicit ToolCalculatorWindows(const Services& services) : m_services(services) {}

    // mnuData: finishes the pending calculation, clears the calculator, then shows the date
    // calculator, loaded afresh.
    void mnuData_Click(QWidget* owner, CalculatorPort& calculator);

private:
    const Services& m_services;
};

#pragma once

#include "mainwindow/toolwindows.h"
#include "toolwindows/toolcalculatorwindows.h"

// The tool windows of the run, as the main window's menus reach them.
class ProgramToolWindows : public ToolWindows
{
public:
    explicit ProgramToolWindows(const Services& services) : m_tools(services) {}

    void mnuData_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        m_tools.mnuData_Click(owner, calculator);
    }

private:
    ToolCalculatorWindows m_tools;
};

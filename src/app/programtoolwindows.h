#pragma once

#include "interestwindows/interestwindows.h"
#include "mainwindow/toolwindows.h"

// The tool windows of the run, as the main window's menus reach them.
class ProgramToolWindows : public ToolWindows
{
public:
    explicit ProgramToolWindows(const Services& services) : m_interest(services) {}

    void mnuJuro_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        m_interest.mnuJuro_Click(owner, calculator);
    }

private:
    InterestWindows m_interest;
};

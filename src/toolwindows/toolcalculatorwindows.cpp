#include "toolwindows/toolcalculatorwindows.h"

#include "toolwindows/ruleofthreewindow.h"
#include "toolwindows/unitconverterwindow.h"

ToolCalculatorWindows::ToolCalculatorWindows(const Services& services, PrintTarget& printer)
    : m_services(services), m_printer(printer)
{
}

void ToolCalculatorWindows::mnuRegra_Click(QWidget* owner)
{
    RuleOfThreeWindow window(m_services, m_printer, owner);
    window.exec();
}

void ToolCalculatorWindows::mnuConverte_Click(QWidget* owner)
{
    UnitConverterWindow window(m_services, owner);
    window.exec();
}

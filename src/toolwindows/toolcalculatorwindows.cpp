#include "toolwindows/toolcalculatorwindows.h"

#include "toolwindows/frmconverte.h"
#include "toolwindows/frmregra.h"

ToolCalculatorWindows::ToolCalculatorWindows(const Services& services, PrintTarget& printer)
    : m_services(services), m_printer(printer)
{
}

void ToolCalculatorWindows::mnuRegra_Click(QWidget* owner)
{
    frmRegra window(m_services, m_printer, owner);
    window.exec();
}

void ToolCalculatorWindows::mnuConverte_Click(QWidget* owner)
{
    frmConverte window(m_services, owner);
    window.exec();
}

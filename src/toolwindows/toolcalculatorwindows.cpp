/*
 * Each menu item builds its tool window on the stack and runs it modally with exec, so the call
 * returns, and the window is destroyed, only after the user closes it.
 */
#include "toolwindows/toolcalculatorwindows.h"

#include "core/calculatorport.h"
#include "services/services.h"
#include "toolwindows/frmconverte.h"
#include "toolwindows/frmdata.h"
#include "toolwindows/frmregra.h"

void ToolCalculatorWindows::mnuRegra_Click(QWidget* owner)
{
    // The rule of three window is also given the services' printer for its print button.
    frmRegra window(m_services, m_services.printer, owner);
    window.exec();
}

void ToolCalculatorWindows::mnuConverte_Click(QWidget* owner)
{
    frmConverte window(m_services, owner);
    window.exec();
}

void ToolCalculatorWindows::mnuData_Click(QWidget* owner, CalculatorPort& calculator)
{
    // The summary written when the window closes starts on a closed calculation.
    calculator.finishForToolWindow();
    frmData window(m_services, calculator, owner);
    window.exec();
}

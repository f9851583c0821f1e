#include "toolwindows/toolcalculatorwindows.h"

#include "core/calculatorport.h"
#include "toolwindows/frmdata.h"

void ToolCalculatorWindows::mnuData_Click(QWidget* owner, CalculatorPort& calculator)
{
    // The summary written when the window closes starts on a closed calculation.
    calculator.finishForToolWindow();
    frmData window(m_services, calculator, owner);
    window.exec();
    // The program's end closes the window's event loop without closing the window: its
    // summary still goes onto the tape.
    window.unload();
}

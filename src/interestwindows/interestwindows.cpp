/*
 * Shows the financing window of the user's language and date order modally and returns once it has
 * closed. Each window is built on the stack for that one opening. A frmJuro2 closed with
 * kSwitchToSimple is followed by a fresh frmJuro.
 */
#include "interestwindows/interestwindows.h"

#include "core/calculatorport.h"
#include "interest/financingvariant.h"
#include "interestwindows/frmjuro.h"
#include "interestwindows/frmjuro2.h"
#include "platform/appvalues.h"
#include "services/services.h"

InterestWindows::InterestWindows(const Services& services, PromissoryNoteRequests* notes)
    : m_services(services), m_notes(notes)
{
}

void InterestWindows::mnuJuro_Click(QWidget* owner, CalculatorPort& calculator)
{
    calculator.finishForToolWindow();
    const AppValues& values = m_services.values;
    // Each opening loads the window afresh, from the design's defaults.
    if (financingVariantFor(values.Idioma, values.FormatoData) == FinancingVariant::Juro2) {
        frmJuro2 window(m_services, calculator, m_notes, owner);
        // Any other result of frmJuro2, a plain rejection included, ends the call without opening
        // frmJuro.
        if (window.exec() != FinancingWindow::kSwitchToSimple)
            return;
    }
    frmJuro window(m_services, calculator, owner);
    window.exec();
}

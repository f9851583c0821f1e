/*
 * Opens the cheque form from the main window. The calculator's display is turned into a hand-off
 * that carries the value and its words. When that works, a modal cheque window is built from the
 * shared services, handed the value, and run until it unloads.
 */
#include "documentwindows/documentwindows.h"

#include "core/calculatorport.h"
#include "documents/documenthandoff.h"
#include "documentwindows/frmcheque.h"
#include "services/services.h"

void DocumentWindows::mnuCheque_Click(QWidget* owner, CalculatorPort& calculator)
{
    const std::optional<DocumentHandOff> handOff = DocumentHandOff::fromDisplay(
        DocumentHandOff::Document::Cheque, calculator.display(),
        [&calculator](double value) { return calculator.ConverterExtenso(value, true); }, m_services.numbers,
        m_services.messages, m_services.boxes);
    // No hand-off means the value was refused, and no window opens.
    if (!handOff)
        return;
    frmCheque window(
        {{m_services.settings, m_services.messages, m_services.boxes, m_services.numbers, m_services.clock},
         m_services.values,
         m_services.files,
         m_services.fileSystem,
         m_services.payees,
         m_services.printers,
         m_services.printer},
        owner);
    window.handOff(*handOff);
    window.exec();
}

#include "documentwindows/promissorynotewindows.h"

#include "core/amountinwords.h"
#include "core/calculatorport.h"
#include "documents/promissorynoteopening.h"
#include "documentwindows/frmpromissoria.h"

#include <QWidget>

void PromissoryNoteWindows::mnuPromissoria_Click(QWidget* owner, CalculatorPort& calculator)
{
    // The words follow the run's language and number text as they stand now.
    const AmountInWords words(m_services.values, m_services.numbers, m_services.boxes);
    const PromissoryNoteOpening opening({m_services.messages, m_services.boxes, m_services.numbers, words,
                                         m_services.clock, m_services.values});
    const std::optional<NoteHandOff> handOff =
        opening.mnuPromissoria_Click(calculator.display(), owner ? owner->windowTitle() : QString());
    if (!handOff)
        return;
    // Closed by the user, the note gives the main window the focus back itself; closed because
    // another window of the program took over, it leaves that window the focus.
    showNote(*handOff, owner);
}

void PromissoryNoteWindows::showNote(const NoteHandOff& handOff, QWidget* owner)
{
    const AmountInWords words(m_services.values, m_services.numbers, m_services.boxes);
    frmPromissoria window(
        {{m_services.settings, m_services.messages, m_services.boxes, m_services.numbers, m_services.clock},
         m_services.values,
         words,
         m_services.printers,
         m_services.target},
        handOff, owner, &m_screenMessageShown);
    window.exec();
}

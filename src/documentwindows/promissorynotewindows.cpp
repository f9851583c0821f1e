#include "documentwindows/promissorynotewindows.h"

#include "core/amountinwords.h"
#include "core/calculatorport.h"
#include "documents/promissorynoteopening.h"
#include "documentwindows/frmpromissoria.h"

#include <QWidget>

void PromissoryNoteWindows::mnuPromissoria_Click(QWidget* owner, CalculatorPort& calculator)
{
    // The words follow the run's language and number text as they stand now.
    const DocumentWindowServices& document = m_services.document;
    const AmountInWords words(m_services.values, document.numbers, document.boxes);
    const PromissoryNoteOpening opening(
        {document.messages, document.boxes, document.numbers, words, document.clock, m_services.values});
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
    const AmountInWords words(m_services.values, m_services.document.numbers, m_services.document.boxes);
    frmPromissoria window(
        {m_services.document, m_services.values, words, m_services.printers, m_services.target}, handOff,
        owner, &m_screenMessageShown);
    window.exec();
}

#include "documentwindows/promissorynotewindows.h"

#include "core/amountinwords.h"
#include "core/calculatorport.h"
#include "documents/promissorynoteopening.h"
#include "documentwindows/frmpromissoria.h"

#include <QPointer>
#include <QWidget>

void PromissoryNoteWindows::mnuPromissoria_Click(QWidget* owner, CalculatorPort& calculator)
{
    // The words follow the run's language and number text as they stand now.
    const AmountInWords words(m_services.values, m_services.numbers, m_services.boxes);
    const PromissoryNoteOpening opening({m_services.messages, m_services.boxes, m_services.numbers, words,
                                         m_services.clock, m_services.values});
    const QPointer<QWidget> main(owner);
    const std::optional<NoteHandOff> handOff =
        opening.mnuPromissoria_Click(calculator.display(), owner ? owner->windowTitle() : QString());
    if (!handOff)
        return;
    showNote(*handOff, owner);
    // The note opened from the main window gives it the focus back.
    if (main && main->isVisible())
        main->activateWindow();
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

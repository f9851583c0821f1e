/*
 * Routes each menu click of the main window to the group of tool windows that handles it, all
 * built once from the same services. The note windows serve twice: directly for the promissory
 * note menu, and through m_interestNotes so the interest calculator can show a note over itself.
 */
#pragma once

#include "app/interestnotes.h"
#include "documentwindows/documentwindows.h"
#include "documentwindows/promissorynotewindows.h"
#include "interestwindows/interestwindows.h"
#include "mainwindow/toolwindows.h"
#include "services/services.h"
#include "toolwindows/toolcalculatorwindows.h"

// The tool windows of the run, as the main window's menus reach them.
class ProgramToolWindows : public ToolWindows
{
public:
    // Members are initialized in declaration order, so m_notes exists before m_interestNotes takes
    // a reference to it, and m_interestNotes before m_interest takes its address; reordering the
    // fields would hand out references to unbuilt objects.
    explicit ProgramToolWindows(const Services& services)
        : m_notes({{services.settings, services.messages, services.boxes, services.numbers, services.clock},
                   services.values,
                   services.printers,
                   services.printer}),
          m_interestNotes(m_notes), m_interest(services, &m_interestNotes), m_tools(services),
          m_documents(services)
    {
    }

    void mnuJuro_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        m_interest.mnuJuro_Click(owner, calculator);
    }
    void mnuRegra_Click(QWidget* owner) override { m_tools.mnuRegra_Click(owner); }
    void mnuConverte_Click(QWidget* owner) override { m_tools.mnuConverte_Click(owner); }
    void mnuData_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        m_tools.mnuData_Click(owner, calculator);
    }
    void mnuCheque_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        m_documents.mnuCheque_Click(owner, calculator);
    }
    void mnuPromissoria_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        m_notes.mnuPromissoria_Click(owner, calculator);
    }

private:
    PromissoryNoteWindows m_notes;
    InterestNotes m_interestNotes;
    InterestWindows m_interest;
    ToolCalculatorWindows m_tools;
    DocumentWindows m_documents;
};

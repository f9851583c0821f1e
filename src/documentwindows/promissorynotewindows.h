#pragma once

#include "documents/promissorynote.h"
#include "documentwindows/documentwindowservices.h"

class CalculatorPort;
class PrinterList;
class PrintTarget;
class QWidget;
struct AppValues;

// Opens the promissory note window: for the calculator's display from the main window's menu,
// or for a note handed over by another window (one per instalment of a financing plan). One
// object for the run, so the "screen too small" message is shown once.
class PromissoryNoteWindows
{
public:
    struct Services {
        DocumentWindowServices document;
        const AppValues& values;
        const PrinterList& printers;
        PrintTarget& target;
    };

    explicit PromissoryNoteWindows(Services services) : m_services(services) {}

    // mnuPromissoria: checks the display, asks the due date and shows the note modally over the
    // main window, which has the focus back afterwards.
    void mnuPromissoria_Click(QWidget* owner, CalculatorPort& calculator);
    // Shows one note modally over owner; returns when the user has closed it.
    void showNote(const NoteHandOff& handOff, QWidget* owner);

private:
    Services m_services;
    bool m_screenMessageShown = false;
};

#pragma once

#include "documentwindows/promissorynotewindows.h"
#include "interest/promissorynoterequests.h"

#include <QApplication>
#include <QWidget>

// frmJuro2's promissory notes, shown by the note window over the calculator that asks for them.
class InterestNotes : public PromissoryNoteRequests
{
public:
    explicit InterestNotes(PromissoryNoteWindows& windows) : m_windows(windows) {}

    void showNote(const PromissoryNoteRequest& note) override
    {
        // The calculator asks from its own button: it is the window in front.
        QWidget* calculator = QApplication::activeModalWidget();
        if (!calculator)
            calculator = QApplication::activeWindow();
        m_windows.showNote({note.Vencimento, note.txtValor, note.Tag}, calculator);
    }

private:
    PromissoryNoteWindows& m_windows;
};

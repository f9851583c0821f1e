#pragma once

class CalculatorPort;
class PromissoryNoteRequests;
class QWidget;
struct Services;

// The main window's "Interest and Instalments" item (mnuJuro): finishes the pending
// calculation, clears the calculator, and shows the financing window of the user's language and
// date order modally; returns when it has closed. frmJuro2's "Modo Simples" opens frmJuro next,
// from its own defaults.
class InterestWindows
{
public:
    // notes: frmJuro2's promissory notes; null until the program has the note window.
    explicit InterestWindows(const Services& services, PromissoryNoteRequests* notes = nullptr);

    void mnuJuro_Click(QWidget* owner, CalculatorPort& calculator);

private:
    const Services& m_services;
    PromissoryNoteRequests* m_notes;
};

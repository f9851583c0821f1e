#pragma once

#include <QDate>
#include <QString>

// One promissory note of a financing plan, as frmJuro2 hands it to the note window: the
// instalment's due date, its value as the note prints it ("***" and the money text) and the
// amount in words in brackets, as the note's caption line shows it.
struct PromissoryNoteRequest {
    QDate Vencimento;
    QString txtValor;
    QString Tag;
};

// The promissory-note window, one note at a time, seen from frmJuro2. The program hands one in
// once the note window exists; without it frmJuro2 does not offer the notes.
class PromissoryNoteRequests
{
public:
    virtual ~PromissoryNoteRequests() = default;

    // Shows the note modally and returns when the user has closed it.
    virtual void showNote(const PromissoryNoteRequest& note) = 0;
};

#pragma once

#include "documents/promissorynote.h"

#include <QDate>
#include <QString>

#include <optional>

class AmountInWords;
class Clock;
class MessageBoxes;
class MessageTable;
class NumberText;
struct AppValues;

// The main window's promissory note item before the note shows: the display must hold an
// amount a note is written for, the user gives the due date (asked again until it is a date),
// and the amount goes into words. Nothing comes of a cancelled date or a refused amount.
class PromissoryNoteOpening
{
public:
    struct Services {
        const MessageTable& messages;
        MessageBoxes& boxes;
        const NumberText& numbers;
        const AmountInWords& words;
        const Clock& clock;
        const AppValues& values;
    };

    explicit PromissoryNoteOpening(Services services) : m_services(services) {}

    // display is the calculator's display text; caption the main window's, which titles the
    // date question and its error.
    std::optional<NoteHandOff> mnuPromissoria_Click(const QString& display, const QString& caption) const;

    // A typed due date: three numbers separated by "/", "-" or ".", day and month in the order
    // of formatoData ("dd/mm/yyyy" or "mm/dd/yyyy"), or a four-digit year first; a year of one
    // or two digits means 1930 to 2029. nullopt when it is no date of the calendar.
    static std::optional<QDate> readDate(const QString& text, const QString& formatoData);
    // A date as the user's date order writes it ("15/03/2024", "03/15/2024").
    static QString dateText(const QDate& date, const QString& formatoData);

private:
    Services m_services;
};

#pragma once

#include <QString>

// The calculation as it is carried from one run to the next: the seven text fields of the
// tape state record, in the record's order.
struct TapeState {
    QString date;            // today's date in the user's short form; filled by whoever writes the file
    QString tape;            // the whole tape, CR LF line breaks included
    QString total;           // the running total as formatted text
    QString pendingOperator; // "+", "-", "*", "/", "%", "T" or empty
    QString entry;           // the raw entry text
    QString display;         // the display's text
    QString counter;         // the item counter, e.g. "000"

    bool operator==(const TapeState&) const = default;
};

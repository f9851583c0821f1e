#pragma once

#include "platform/printdocument.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

// The cheque's own texts without a window: which amounts it takes, the amount in words laid
// over its two lines, the payee list's look-up, and the printed page.
namespace ChequeText
{

// The smallest and the largest amount a cheque is written for.
inline constexpr double kMinimumAmount = 0.01;
inline constexpr double kMaximumAmount = 999999999999.99;

bool amountAccepted(double amount);

// How many characters of the words the first line takes before it is filled with asterisks.
inline constexpr int kFirstLineLength = 69;

struct WordLines {
    QString line1;
    QString line2;
};

// Lays "(" words ")" over the two lines: the first line breaks after its last blank within the
// first 69 characters, so no word is cut, and both lines end in asterisks that fill the boxes.
// Words without a blank in their first 69 characters break at the 69th character.
WordLines splitWords(const QString& tag);
// The same with the first line taking firstLineLength characters (the promissory note's
// first line is shorter); the fillers stay the cheque's.
WordLines splitWords(const QString& tag, int firstLineLength);

// The first entry that begins with the typed text in capitals (entries are compared as they
// are stored); -1 when none does.
int payeeMatch(const QStringList& entries, const QString& typed);

// One field as it goes on paper: its text, its font and its place in pixels of the form.
struct PrintedField {
    QString text;
    QFont font;
    double left = 0;
    double top = 0;
    QString name; // the field's object name
};

// The cheque on paper: one page per copy, each field's text with its font at its place
// (pixels of 1/96 inch turned into millimetres).
PrintDocument printDocument(const QString& title, const std::vector<PrintedField>& fields, int copies);

} // namespace ChequeText

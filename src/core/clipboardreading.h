#pragma once

#include "platform/numbertext.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the calculator knows when the clipboard monitor looks at a copied text.
struct ClipboardContext {
    QString lastSeen;     // the clipboard text last put there or dealt with
    QString numberFormat; // the display's number format ("#,##0.00####", ...)
    bool timeMode = false;
    bool tapeEditMode = false;
    // The tape's selected text when something is selected, with CR LF line breaks.
    std::optional<QString> tapeSelection;
};

// The clipboard monitor's reading of one copied text: which values to enter and add, in order,
// and how the run ends. Nothing here touches the clipboard or the calculator; the monitor
// carries the reading out.
//
// A single number is added. A column of numbers (one per line; a line's number is the one at its
// end, so "Total: 1.234,56" gives 1.234,56) is added line by line and then totalled. When the
// selection starts with a number, two columns separated by a tab are multiplied line by line and
// the products are added and totalled; the list of products is what the total hands back on the
// clipboard. Line ends may be CR LF, LF or CR. Only numbers written in the user's own format
// count: in a "." decimal locale "0,5" is no number (it would read as 5).
struct ClipboardReading {
    enum class End {
        Nothing,          // nothing (more) to do
        CopiedFromTape,   // the user copied from the tape itself: only the focus moves back
        ClearClipboard,   // a single number was added: empty the clipboard, no total
        Total,            // total the block ("=")
        InvalidSelection, // a second column that is not a number: tell the user, empty the clipboard
    };

    // In time mode a copied "01:30:45" becomes "013045" on the clipboard before it is read.
    std::optional<QString> rewrittenText;
    // The entry texts (formatted with the number format, at most 22 characters, never ending in
    // a group symbol), each entered and added in turn.
    QStringList entries;
    // The products of two-column lines, one per line, each ending in LF.
    QString products;
    End end = End::Nothing;
    // The clipboard text that counts as dealt with after the run, when the run changes it (a
    // total sets it itself).
    std::optional<QString> lastSeen;

    // The longest copy read; a longer one is left alone (Nothing).
    static constexpr qsizetype kMaxCopiedLength = 256 * 1024;
    // The entry box's width: a value read is entered cut to it.
    static constexpr int kEntryWidth = 22;

    // numbers: the program's own symbols, which decide what counts as a number.
    static ClipboardReading read(const QString& text, const ClipboardContext& context,
                                 const NumberText& numbers);

    // The copied text with every line end (CR LF, LF or a lone CR) as CR LF.
    static QString withCrLf(const QString& text);
    // The value of text when it reads as one number written the way the user's locale writes numbers:
    // blanks, tabs and line ends around it, a sign, digits with group symbols only every three
    // digits, one decimal symbol.
    static std::optional<double> ownNumber(QStringView text, const NumberText& numbers);
};

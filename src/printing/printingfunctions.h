#pragma once

#include "platform/printerlist.h"
#include "platform/printtarget.h"

#include <QString>

#include <vector>

class PrintDocument;

// What the printing module offers the program. Qt's print support is a library of its own that
// only printing needs; it lives in this module, which the program loads the first time something
// is printed or the printers are listed, so that no start waits for it.
struct PrintingFunctions {
    // Prints the document on the named printer (empty: the desktop's default one), or into the
    // PDF file when one is named.
    PrintTarget::Result (*print)(const PrintDocument& document, const QString& printerName,
                                 const QString& pdfFile);
    // The desktop's printers, in the order it lists them.
    std::vector<PrinterList::Printer> (*printers)();
};

// The module's one export, found by this name.
inline constexpr char kPrintingEntry[] = "quorvelaPrintingFunctions";
extern "C" const PrintingFunctions* quorvelaPrintingFunctions();

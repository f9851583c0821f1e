#pragma once

#include <QString>

class PrintDocument;

// Where documents are printed: the desktop's printers (QtPrintTarget, over CUPS). Tests use a
// fake that keeps the documents, or a QtPrintTarget that writes a PDF file.
class PrintTarget
{
public:
    struct Result {
        bool printed = false;
        QString error; // why nothing was printed, in words for the user; empty when printed
    };

    virtual ~PrintTarget() = default;

    // Prints the document on the named printer; an empty name is the desktop's default printer.
    // Answers once the job is in the printer's queue.
    virtual Result print(const PrintDocument& document, const QString& printerName = {}) = 0;
};

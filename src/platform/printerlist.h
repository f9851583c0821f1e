#pragma once

#include <QString>

#include <vector>

// The desktop's installed printers (QtPrinterList reads them from CUPS); tests use fakes.
class PrinterList
{
public:
    struct Printer {
        QString name; // the device name, as stored in the printer choice
        QString port; // where the printer is connected, shown to the user
    };

    virtual ~PrinterList() = default;

    // In the order the desktop lists them.
    virtual std::vector<Printer> printers() const = 0;
};

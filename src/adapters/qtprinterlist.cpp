#include "adapters/qtprinterlist.h"

#include <QPrinterInfo>

std::vector<PrinterList::Printer> QtPrinterList::printers() const
{
    std::vector<Printer> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        list.push_back({info.printerName(), info.location().isEmpty() ? info.description() : info.location()});
    return list;
}

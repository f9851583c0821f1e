/*
 * Lists printers through the printing module, or an empty list when it gives no functions.
 */
#include "adapters/qtprinterlist.h"

#include "printing/printingfunctions.h"

std::vector<PrinterList::Printer> QtPrinterList::printers() const
{
    const PrintingFunctions* printing = m_module.functions();
    return printing ? printing->printers() : std::vector<Printer>{};
}

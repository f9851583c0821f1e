/*
 * Hands each document to the printing module's functions, or reports why the module could not give
 * them.
 */
#include "adapters/qtprinttarget.h"

#include "printing/printingfunctions.h"

PrintTarget::Result QtPrintTarget::print(const PrintDocument& document, const QString& printerName)
{
    QString error;
    if (const PrintingFunctions* printing = m_module.functions(&error))
        return printing->print(document, printerName, m_pdfFile);
    // The failure carries the module's own reason.
    return {false, error};
}

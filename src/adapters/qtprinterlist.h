#pragma once

#include "adapters/printingmodule.h"
#include "platform/printerlist.h"

// The printers that Qt's print support finds through CUPS; a printer's port shows its location,
// else its description (Qt does not give the device URI). None when printing is not available.
class QtPrinterList : public PrinterList
{
public:
    std::vector<Printer> printers() const override;

private:
    mutable PrintingModule m_module;
};

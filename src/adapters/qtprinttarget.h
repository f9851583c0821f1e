#pragma once

#include "adapters/printingmodule.h"
#include "platform/printtarget.h"

// Prints through Qt's print support, which hands the job to CUPS. Built with a file path, it
// writes every document to that PDF file instead of a printer. The print support is loaded with
// the first document (see PrintingModule).
class QtPrintTarget : public PrintTarget
{
public:
    QtPrintTarget() = default;
    explicit QtPrintTarget(QString pdfFile, QString modulePath = {})
        : m_pdfFile(std::move(pdfFile)), m_module(std::move(modulePath))
    {
    }

    Result print(const PrintDocument& document, const QString& printerName = {}) override;

private:
    QString m_pdfFile;
    PrintingModule m_module;
};

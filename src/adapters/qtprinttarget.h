#pragma once

#include "platform/printtarget.h"

// Prints through Qt's print support, which hands the job to CUPS. Built with a file path, it
// writes every document to that PDF file instead of a printer.
class QtPrintTarget : public PrintTarget
{
public:
    QtPrintTarget() = default;
    explicit QtPrintTarget(QString pdfFile) : m_pdfFile(std::move(pdfFile)) {}

    Result print(const PrintDocument& document, const QString& printerName = {}) override;

private:
    QString m_pdfFile;
};

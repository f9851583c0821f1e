#pragma once

#include "documents/chequetext.h"

#include <QString>

#include <vector>

class MessageBoxes;
class MessageTable;
class PayeeList;
class PrinterList;
class PrintTarget;
class SettingsStore;

// What the cheque's print button does once the window has hidden its other controls: store the
// payee, city and bold choice, add a new payee to the list, print the copies on the chosen
// printer and say how it went. The window closes afterwards either way.
class ChequePrinting
{
public:
    struct Services {
        SettingsStore& settings;
        const MessageTable& messages;
        MessageBoxes& boxes;
        PayeeList& payees;
        const PrinterList& printers;
        PrintTarget& target;
    };

    struct Sheet {
        // The fields as they stand, txtFavorecido and txtCidade among them.
        std::vector<ChequeText::PrintedField> fields;
        bool bold = false;
        int copies = 1;
    };

    explicit ChequePrinting(Services services) : m_services(services) {}

    // True when the copies reached the printer's queue; on any failure the user has been told
    // that the printer does not answer (with the reason), and what was stored before stays.
    bool print(Sheet sheet, const QString& title);

private:
    void failed(const QString& reason, const QString& title);

    Services m_services;
};

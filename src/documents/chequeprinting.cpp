/*
 * Carries out the cheque's print step in a fixed order. It puts the payee and city in capitals,
 * stores them with the bold choice in the settings, appends the payee to the payee file, and only
 * then prints. Each failure stops the chain with one error message and leaves the earlier steps in
 * place.
 */
#include "documents/chequeprinting.h"

#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "documents/payeelist.h"
#include "documents/printerchoice.h"
#include "platform/failurereasons.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/printtarget.h"
#include "platform/settingsstore.h"

bool ChequePrinting::print(Sheet sheet, const QString& title)
{
    QString payee;
    QString city;
    for (ChequeText::PrintedField& field : sheet.fields) {
        // Payee and city are changed in the sheet itself, so the printed text matches what is
        // stored below.
        if (field.name == DocumentNames::txtFavorecido) {
            field.text = PayeeList::oneLine(field.text.toUpper());
            payee = field.text;
        } else if (field.name == DocumentNames::txtCidade) {
            field.text = field.text.toUpper();
            city = field.text;
        }
    }
    const QString section = DocumentNames::sectionCheque.toString();
    m_services.settings.SaveSetting(section, QStringLiteral("Favorecido"), payee);
    m_services.settings.SaveSetting(section, QStringLiteral("Cidade"), city);
    m_services.settings.SaveSetting(section, QStringLiteral("Negrito"),
                                    sheet.bold ? QStringLiteral("1") : QStringLiteral("0"));

    // If the payee file cannot be written, printing stops before anything reaches the printer, and
    // the message names the file's path.
    const AppendFile::Result stored = m_services.payees.appendOnce(payee);
    if (!stored.written) {
        failed(m_services.payees.path() + QStringLiteral(": ") +
                   FailureReasons::inLanguage(m_services.messages, stored.error),
               title);
        return false;
    }

    const QString printer = PrinterChoice::printerForPrinting(m_services.settings, m_services.printers);
    const PrintTarget::Result printed = m_services.target.print(
        ChequeText::printDocument(title.trimmed(), sheet.fields, std::max(1, sheet.copies)), printer);
    if (!printed.printed) {
        failed(printed.error, title);
        return false;
    }
    m_services.boxes.show(m_services.messages.TextoRecurso(DocumentMessages::kSentToPrinter),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
    return true;
}

void ChequePrinting::failed(const QString& reason, const QString& title)
{
    QString text = m_services.messages.TextoRecurso(DocumentMessages::kPrinterNotAnswering);
    // An empty reason leaves only the general message; otherwise the reason follows after a blank
    // line.
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + FailureReasons::inLanguage(m_services.messages, reason);
    m_services.boxes.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, title);
}

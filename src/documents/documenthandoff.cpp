/*
 * Turns the text in a document's display into what its menu item hands the form. acceptedValue
 * parses the text and checks its range, and it shows the limits box when it refuses the value.
 * fromDisplay then asks the caller's words function for the amount in words and builds both the
 * value box's text and the bracketed Tag.
 */
#include "documents/documenthandoff.h"

#include "documents/chequetext.h"
#include "documents/documentmessages.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/moneyformat.h"
#include "platform/numbertext.h"

std::optional<DocumentHandOff> DocumentHandOff::fromDisplay(Document document, const QString& display,
                                                            const std::function<QString(double)>& words,
                                                            const NumberText& numbers,
                                                            const MessageTable& messages, MessageBoxes& boxes)
{
    const std::optional<double> accepted = acceptedValue(display, numbers, messages, boxes);
    if (!accepted)
        return std::nullopt;
    const double value = *accepted;
    const QString inWords = words(value);
    // An empty result means the words function refused the value. No box is shown here, so the
    // call simply hands nothing over.
    if (inWords.isEmpty())
        return std::nullopt;
    DocumentHandOff handOff;
    handOff.txtValor = QStringLiteral("***") + FormatarValor(numbers, value);
    // Only the cheque's value box gets the trailing blank; the promissory note's text ends at the
    // formatted amount.
    if (document == Document::Cheque)
        handOff.txtValor += u' ';
    handOff.Tag = u'(' + inWords + u')';
    return handOff;
}

std::optional<double> DocumentHandOff::acceptedValue(const QString& display, const NumberText& numbers,
                                                     const MessageTable& messages, MessageBoxes& boxes)
{
    // Text that is no number becomes 0 and so goes through the same range test as a value out of
    // bounds.
    const double value = numbers.toNumber(display).value_or(0.0);
    if (!ChequeText::amountAccepted(value)) {
        boxes.show(messages.TextoRecurso(DocumentMessages::kValueOutOfRange,
                                         numbers.format(ChequeText::kMinimumAmount, u"0.00"),
                                         FormatarValor(numbers, ChequeText::kMaximumAmount)),
                   MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
        return std::nullopt;
    }
    return value;
}

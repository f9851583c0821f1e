#include "printing/cupshandover.h"

#include "platform/failurereasons.h"

#include <QByteArray>

#include <cups/cups.h>

namespace
{

// IPP's successful answers take the first 256 codes; everything past them is a refusal.
constexpr int kLastSuccessful = 0x00FF;

// What the thread's last answer said when nothing was handed over after expect().
QByteArray& expectedWords()
{
    static thread_local QByteArray words;
    return words;
}

QString reasonFor(ipp_status_t status, const QString& printer)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        return FailureReasons::kPrinterNotAccepting.arg(printer);
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        return FailureReasons::kPrinterGone.arg(printer);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return FailureReasons::kPrintingNotAllowed.arg(printer);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY:
        return FailureReasons::kPrintServerBusy;
    default:
        return FailureReasons::kPrintServerRefused;
    }
}

} // namespace

void CupsHandover::expect()
{
    // libcups turns an empty request down before it reaches for the server, and that refusal is
    // the thread's last answer until the handover makes its own requests.
    cupsDoRequest(CUPS_HTTP_DEFAULT, nullptr, "/");
    expectedWords() = cupsLastErrorString();
}

PrintTarget::Result CupsHandover::outcome(const QString& printer)
{
    const ipp_status_t status = cupsLastError();
    if (status >= IPP_STATUS_OK && status <= kLastSuccessful)
        return {true, {}};
    const QByteArray words = cupsLastErrorString();
    if (status == IPP_STATUS_ERROR_INTERNAL && words == expectedWords()) {
        qWarning("Nothing was handed to CUPS for the printer %s.", qUtf8Printable(printer));
        return {false, FailureReasons::kPrinterRefused};
    }
    // The print server's words come in the language it chose; the user is told in theirs.
    qWarning("CUPS did not take the document for the printer %s: %s (%s)", qUtf8Printable(printer),
             ippErrorString(status), words.constData());
    return {false, reasonFor(status, printer)};
}

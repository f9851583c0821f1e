/*
 * Lays a document out with a painter on a QPrinter, either into a PDF file or onto a desktop
 * queue, and lists the desktop's printers, both offered through one table of function pointers
 * found by name. print() chooses the output, turns the page before each part that follows a used
 * page, and, for a queue, brackets painter.end() with CupsHandover::expect() and
 * CupsHandover::outcome(). The document's millimetres become device pixels at the printer's
 * resolution.
 */
#include "printing/printingfunctions.h"

#include "platform/failurereasons.h"
#include "platform/printdocument.h"
#include "printing/cupshandover.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

// Printing through Qt's print support, which hands the job to CUPS, and asks CUPS whether it
// took it (see CupsHandover); a printer's port is its location, else its description (Qt does
// not give the device URI).
namespace
{

constexpr double kMillimetresPerInch = 25.4;

// The characters of text from its start that fit in room (device pixels); all of it when room
// is below 0. A character that would cross the edge is left off.
QString fitted(const QString& text, const QFontMetricsF& metrics, double room)
{
    // Text that fits whole is returned at once; otherwise the prefix grows one character at a
    // time. With room 100 and 30 pixels per character, "abcd" gives "abc", since 90 fits and 120
    // does not.
    if (room < 0 || metrics.horizontalAdvance(text) <= room)
        return text;
    qsizetype fits = 0;
    while (fits < text.size() && metrics.horizontalAdvance(text.left(fits + 1)) <= room)
        ++fits;
    return text.left(fits);
}

PrintTarget::Result print(const PrintDocument& document, const QString& printerName, const QString& pdfFile)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else {
        const QPrinterInfo info =
            printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
        if (info.isNull()) {
            return {false, printerName.isEmpty() ? FailureReasons::kNoDefaultPrinter
                                                 : FailureReasons::kPrinterNotSetUp.arg(printerName)};
        }
        printer.setPrinterName(info.printerName());
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    printer.setDocName(document.title());
    // With full page off, painter coordinates start at the paintable area's top left, so the
    // positions and pageHeight below both count from inside the margins.
    printer.setFullPage(false);

    QPainter painter;
    if (!painter.begin(&printer))
        return {false, FailureReasons::kPrinterDidNotStart};

    const double dotsPerMillimetre = printer.resolution() / kMillimetresPerInch;
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // pageUsed tells whether anything was drawn on the current page; startPart turns the page only
    // then, so the first part starts on the first page and a part that draws nothing leaves no
    // blank page.
    bool pageUsed = false;
    bool failed = false;
    auto startPart = [&]() {
        if (pageUsed && !printer.newPage())
            failed = true;
        pageUsed = false;
    };

    for (const PrintDocument::Part& part : document.parts()) {
        startPart();
        if (const auto* page = std::get_if<PrintDocument::Page>(&part)) {
            if (!page->background.isNull()) {
                const QRectF& area = page->backgroundArea;
                painter.drawImage(QRectF(area.x() * dotsPerMillimetre, area.y() * dotsPerMillimetre,
                                         area.width() * dotsPerMillimetre, area.height() * dotsPerMillimetre),
                                  page->background);
                pageUsed = true;
            }
            for (const PrintDocument::Text& text : page->texts) {
                painter.setFont(text.font);
                const QFontMetricsF metrics(painter.font(), painter.device());
                // The text's position is its top; adding the ascent gives the baseline that
                // drawText expects.
                painter.drawText(QPointF(text.position.x() * dotsPerMillimetre,
                                         text.position.y() * dotsPerMillimetre + metrics.ascent()),
                                 fitted(text.text, metrics, text.width * dotsPerMillimetre));
                pageUsed = true;
            }
        } else if (const auto* flow = std::get_if<PrintDocument::Flow>(&part)) {
            painter.setFont(flow->font);
            const QFontMetricsF metrics(painter.font(), painter.device());
            double top = 0;
            for (const QString& line : flow->lines) {
                // A line that would cross the bottom goes to a new page, except at top 0. With
                // height 100, spacing 110 and pageHeight 1000, the lines at tops 0 to 880 fit, and
                // the next, at 990, moves over.
                if (top > 0 && top + metrics.height() > pageHeight) {
                    if (!printer.newPage())
                        failed = true;
                    top = 0;
                }
                painter.drawText(QPointF(0, top + metrics.ascent()), line);
                top += metrics.lineSpacing();
                pageUsed = true;
            }
        }
        // A failed page turn stops the parts that remain, but the painter is still ended below.
        if (failed)
            break;
    }
    // Only a queue goes through CUPS; a PDF file's result is the painter's own.
    if (pdfFile.isEmpty())
        CupsHandover::expect();
    const bool ended = painter.end();
    if (failed || !ended || printer.printerState() == QPrinter::Error) {
        return {false, pdfFile.isEmpty() ? FailureReasons::kPrinterRefused
                                         : FailureReasons::kFileNotWritten.arg(pdfFile)};
    }
    // The painter ends well whether or not the queue took the job.
    if (pdfFile.isEmpty())
        return CupsHandover::outcome(printer.printerName());
    return {true, {}};
}

std::vector<PrinterList::Printer> printers()
{
    std::vector<PrinterList::Printer> list;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        list.push_back(
            {info.printerName(), info.location().isEmpty() ? info.description() : info.location()});
    return list;
}

constexpr PrintingFunctions kFunctions{print, printers};

} // namespace

extern "C" Q_DECL_EXPORT const PrintingFunctions* quorvelaPrintingFunctions()
{
    return &kFunctions;
}

#include "adapters/qtprinttarget.h"

#include "platform/printdocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace
{

constexpr double kMillimetresPerInch = 25.4;

} // namespace

PrintTarget::Result QtPrintTarget::print(const PrintDocument& document, const QString& printerName)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdfFile);
    } else {
        const QPrinterInfo info =
            printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
        if (info.isNull()) {
            return {false, printerName.isEmpty()
                               ? QStringLiteral("No default printer is set up.")
                               : QStringLiteral("The printer \"%1\" is not set up.").arg(printerName)};
        }
        printer.setPrinterName(info.printerName());
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    printer.setDocName(document.title());
    printer.setFullPage(false);

    QPainter painter;
    if (!painter.begin(&printer))
        return {false, QStringLiteral("The printer could not start the document.")};

    const double dotsPerMillimetre = printer.resolution() / kMillimetresPerInch;
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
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
                painter.drawText(QPointF(text.position.x() * dotsPerMillimetre,
                                         text.position.y() * dotsPerMillimetre + metrics.ascent()),
                                 text.text);
                pageUsed = true;
            }
        } else if (const auto* flow = std::get_if<PrintDocument::Flow>(&part)) {
            painter.setFont(flow->font);
            const QFontMetricsF metrics(painter.font(), painter.device());
            double top = 0;
            for (const QString& line : flow->lines) {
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
        if (failed)
            break;
    }
    const bool ended = painter.end();
    if (failed || !ended || printer.printerState() == QPrinter::Error) {
        return {false, m_pdfFile.isEmpty()
                           ? QStringLiteral("The printer did not take the document.")
                           : QStringLiteral("The file %1 could not be written.").arg(m_pdfFile)};
    }
    return {true, {}};
}

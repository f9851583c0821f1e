/*
 * Prints promissory notes to real PDF files and reads them back, with pdftotext's words and the
 * image list of poppler's pdfimages. Each case builds a document from fixed fields with
 * printDocument, writes it through QtPrintTarget and checks the number of pages, each field's
 * offset from the first field on the same page, and that a background image is present only when a
 * picture was given.
 */
#include "adapters/qtprinttarget.h"
#include "documents/promissorynote.h"
#include "support/pdftext.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// The images in a PDF as poppler's pdfimages lists them: one line per image, with its size.
QStringList pdfImages(const QString& pdf)
{
    // On a timeout, a crash or a non-zero exit, a single error line comes back, so the size
    // assertion prints the tool's error.
    QProcess tool;
    tool.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {QStringLiteral("pdfimages: ") + tool.errorString()};
    QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Two heading lines: the column names and a rule.
    return lines.mid(2);
}

// The note goes on paper as text over its background picture: every copy a page, every field
// where the layout puts it; without a picture, the same texts and no image.
TEST(PromissoryNotePrint, TextsAtTheirPlacesWithAndWithoutTheBackgroundPicture)
{
    // Four 10-point Courier fields at pixel positions of 1/96 inch.
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(10);
    const std::vector<ChequeText::PrintedField> fields = {
        {QStringLiteral("00042"), courier, 218, 38},
        {QStringLiteral("***1.500,00"), courier, 546, 38},
        {QStringLiteral("FULANO"), courier, 162, 110},
        {QStringLiteral("GOIÂNIA"), courier, 200, 206},
    };
    QImage picture(300, 120, QImage::Format_RGB32);
    picture.fill(QColor(230, 240, 200));

    struct Case {
        const char* what;
        QImage background;
        int copies;
    };
    // Two copies with the picture, to see one image per page; one copy without it.
    const std::vector<Case> cases = {{"with the picture", picture, 2}, {"without a picture", QImage(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
        QtPrintTarget target(pdf);
        const PrintTarget::Result result = target.print(
            PromissoryNote::printDocument(QStringLiteral("Nota"), fields, c.copies, c.background));
        ASSERT_TRUE(result.printed) << result.error.toStdString();

        const std::vector<PdfText::Word> words = PdfText::words(pdf);
        ASSERT_FALSE(words.empty()) << "pdftotext gave no words";
        // The page count is the highest page number that any word carries.
        int pages = 0;
        for (const PdfText::Word& word : words)
            pages = std::max(pages, word.page);
        EXPECT_EQ(pages, c.copies);
        for (int page = 1; page <= c.copies; ++page) {
            auto find = [&](const QString& text) {
                return std::find_if(words.begin(), words.end(),
                                    [&](const PdfText::Word& w) { return w.page == page && w.text == text; });
            };
            // Offsets are measured from the first field on the same page, so page margins cancel.
            const auto first = find(fields.front().text);
            ASSERT_NE(first, words.end());
            for (const ChequeText::PrintedField& field : fields) {
                SCOPED_TRACE(QStringLiteral("page %1, %2").arg(page).arg(field.text).toStdString());
                const auto found = find(field.text);
                ASSERT_NE(found, words.end());
                // Pixels of 1/96 inch are 0.75 point; the margins move every field alike.
                EXPECT_NEAR(found->xMin - first->xMin, (field.left - fields.front().left) * 0.75, 2.0);
                EXPECT_NEAR(found->yMin - first->yMin, (field.top - fields.front().top) * 0.75, 4.0);
            }
        }

        const QStringList images = pdfImages(pdf);
        if (c.background.isNull()) {
            EXPECT_TRUE(images.isEmpty()) << images.join(u'\n').toStdString();
        } else {
            // In the pdfimages list, columns 3 and 4 are the image's width and height, which must
            // be 300 by 120 as in the picture.
            ASSERT_EQ(images.size(), c.copies) << images.join(u'\n').toStdString();
            for (const QString& line : images) {
                const QStringList columns = line.simplified().split(u' ');
                ASSERT_GE(columns.size(), 5);
                EXPECT_EQ(columns.at(3), QStringLiteral("300")) << line.toStdString();
                EXPECT_EQ(columns.at(4), QStringLiteral("120")) << line.toStdString();
            }
        }
    }
}

} // namespace

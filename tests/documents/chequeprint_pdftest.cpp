/*
 * Prints a cheque through the Qt print target into a PDF in a temporary folder, then reads the
 * words back with pdftotext. It checks that three copies give three pages and that each field
 * lands where its layout coordinates put it. Positions are compared relative to the first field,
 * so the page margins drop out.
 */
#include "adapters/qtprinttarget.h"
#include "documents/chequetext.h"
#include "support/pdftext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// The cheque goes on paper as text: every copy a page with the fields where the layout puts them.
TEST(ChequePrint, ThreeCopiesGiveThreePagesWithTheFieldsAtTheirPlaces)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(10);
    // The field of blanks gives pdftotext no word, so it is printed but never looked for. Words
    // are split at blanks, so the trailing blank of "***1.234,56 " is not expected either.
    const std::vector<ChequeText::PrintedField> fields = {
        {QStringLiteral("***1.234,56 "), courier, 500, 20},
        {QStringLiteral("(MIL DUZENTOS)"), courier, 100, 60},
        {QStringLiteral("FULANO"), courier, 40, 120},
        {QStringLiteral("   "), courier, 300, 300},
    };
    QtPrintTarget target(pdf);
    const PrintTarget::Result result =
        target.print(ChequeText::printDocument(QStringLiteral("Cheque"), fields, 3));
    ASSERT_TRUE(result.printed) << result.error.toStdString();

    const std::vector<PdfText::Word> words = PdfText::words(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext gave no words";
    struct Expected {
        QString word;
        double left;
        double top;
    };
    // "(MIL DUZENTOS)" comes back as two words, so only its first word "(MIL" is looked up.
    const std::vector<Expected> expected = {
        {QStringLiteral("***1.234,56"), 500, 20},
        {QStringLiteral("(MIL"), 100, 60},
        {QStringLiteral("FULANO"), 40, 120},
    };
    // Words carry only their page number, so the page count is the largest page number seen on any
    // word.
    int pages = 0;
    for (const PdfText::Word& word : words)
        pages = std::max(pages, word.page);
    EXPECT_EQ(pages, 3);
    for (int page = 1; page <= 3; ++page) {
        for (const Expected& e : expected) {
            SCOPED_TRACE(QStringLiteral("page %1, %2").arg(page).arg(e.word).toStdString());
            const auto found = std::find_if(words.begin(), words.end(), [&](const PdfText::Word& w) {
                return w.page == page && w.text == e.word;
            });
            ASSERT_NE(found, words.end());
            // Pixels of 1/96 inch are 0.75 point; the page's margins move every field alike, so
            // the distances between fields are what must hold.
            const auto first = std::find_if(words.begin(), words.end(), [&](const PdfText::Word& w) {
                return w.page == page && w.text == expected.front().word;
            });
            // Example: "(MIL" has layout x 100 and the first field has x 500, so "(MIL" must sit
            // (100 − 500) × 0.75 = −300 points from it, within 2 points. The vertical check allows
            // 4 points.
            EXPECT_NEAR(found->xMin - first->xMin, (e.left - expected.front().left) * 0.75, 2.0);
            EXPECT_NEAR(found->yMin - first->yMin, (e.top - expected.front().top) * 0.75, 4.0);
        }
    }
}

} // namespace

// Printing through Qt's print support into a PDF file, read back with pdftotext.
#include "adapters/qtprinttarget.h"
#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/printdocument.h"
#include "support/pdftext.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Seventy-two points per inch over 25.4 millimetres per inch, so 50 mm comes to about 141.7 points
// and 30 mm to about 85.0 points.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// The style hint lets Qt match another fixed-width face when Courier New is not installed, so each
// test gets a monospaced font at the given point size either way.
QFont fixedFont(int points)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(points);
    return font;
}

// Linear search that returns the first word whose text matches exactly, or nullptr when none does.
// The pointer points into the vector and is only good while that vector lives.
const PdfText::Word* find(const std::vector<PdfText::Word>& words, const QString& text)
{
    for (const PdfText::Word& word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

TEST(QtPrintTarget, PlacedTexts_LandWhereTheyWereAskedFor)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("placed.pdf"));
    PrintDocument document(QStringLiteral("Cheque"));
    // Each placed text is a position, a string and a font. The payee at (10, 20) and the amount at
    // (60, 20) share a row 50 units apart, and BELOW at (10, 50) sits 30 units lower. The checks
    // further down read these units as millimetres.
    document.addPage({{{QPointF(10, 20), QStringLiteral("PAYEE"), fixedFont(10)},
                       {QPointF(60, 20), QStringLiteral("1.234,56"), fixedFont(10)},
                       {QPointF(10, 50), QStringLiteral("BELOW"), fixedFont(10)}}});
    document.addPage({{{QPointF(10, 10), QStringLiteral("SECOND"), fixedFont(10)}}});

    // The target writes to the given file. The returned Result says whether it printed and, if
    // not, why.
    const PrintTarget::Result result = QtPrintTarget(pdf).print(document);
    ASSERT_TRUE(result.printed) << result.error.toStdString();

    const std::vector<PdfText::Word> words = PdfText::words(pdf);
    const PdfText::Word* payee = find(words, QStringLiteral("PAYEE"));
    const PdfText::Word* amount = find(words, QStringLiteral("1.234,56"));
    const PdfText::Word* below = find(words, QStringLiteral("BELOW"));
    const PdfText::Word* second = find(words, QStringLiteral("SECOND"));
    // When any word is missing, the whole page layout is dumped so the failure shows what was
    // actually printed.
    ASSERT_TRUE(payee && amount && below && second) << PdfText::layoutText(pdf).toStdString();
    // 50 mm apart across, 30 mm apart down, whatever the printer's margins are.
    EXPECT_NEAR(amount->xMin - payee->xMin, 50 * kPointsPerMillimetre, 1.5);
    EXPECT_NEAR(below->yMin - payee->yMin, 30 * kPointsPerMillimetre, 1.5);
    // Texts placed on the same row must come out on the same line, within half a point.
    EXPECT_NEAR(amount->yMin, payee->yMin, 0.5);
    EXPECT_EQ(payee->page, 1);
    EXPECT_EQ(second->page, 2);
}

TEST(QtPrintTarget, FlowingLines_BreakOntoTheNextPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("flow.pdf"));
    QStringList lines;
    // Zero-padded to three digits, from LINE001 to LINE200, so every word is distinct and its
    // index maps straight back into lines.
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("LINE%1").arg(i, 3, 10, QLatin1Char('0'));
    PrintDocument document;
    document.addFlow(lines, fixedFont(12));

    ASSERT_TRUE(QtPrintTarget(pdf).print(document).printed);
    const std::vector<PdfText::Word> words = PdfText::words(pdf);
    // Exactly 200 words: none lost at a page break and none printed twice.
    ASSERT_EQ(words.size(), 200u) << PdfText::layoutText(pdf).toStdString();
    // In order, every one once, on more than one page, none off the bottom of its page.
    int pages = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(words[i].text, lines[int(i)]);
        pages = std::max(pages, words[i].page);
        if (i > 0 && words[i].page == words[i - 1].page) {
            // Within one page y grows downward in the extracted coordinates, so each line must lie
            // below the one before it.
            EXPECT_GT(words[i].yMin, words[i - 1].yMin);
        }
        // Within the tallest paper there is (A4, 842 points).
        EXPECT_LT(words[i].yMax, 842.0);
    }
    EXPECT_GE(pages, 2);
}

TEST(QtPrintTarget, FileThatCannotBeWritten_IsReported)
{
    PrintDocument document;
    document.addFlow({QStringLiteral("X")}, fixedFont(10));
    // The folder at the root does not exist, so the file can never be opened for writing.
    const PrintTarget::Result result =
        QtPrintTarget(QStringLiteral("/nonexistent-folder/out.pdf")).print(document);
    EXPECT_FALSE(result.printed);
    EXPECT_FALSE(result.error.isEmpty());
}

// Without its printing module (a broken installation) nothing is printed, and the user is told
// why rather than told it printed.
TEST(QtPrintTarget, MissingPrintingModule_IsReportedNotPrinted)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    PrintDocument document;
    document.addFlow({QStringLiteral("X")}, fixedFont(10));
    // This path inside the temporary folder is never created, so loading the module must fail.
    const QString missing = dir.filePath(QStringLiteral("libquorvela-printing.so"));
    // The second argument names the printing module file the target tries to load before printing.
    const PrintTarget::Result result = QtPrintTarget(pdf, missing).print(document);
    EXPECT_FALSE(result.printed);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Printing is not available")))
        << result.error.toStdString();
    // No PDF may be left behind, not even an empty or partial one.
    EXPECT_FALSE(QFile::exists(pdf));
}

// The user hears why printing is missing in the messages' language, and of the one file the
// program looked for: not in the system loader's English, not of the other names the loader
// tried in its place.
TEST(QtPrintTarget, MissingOrBrokenPrintingModule_IsToldInTheUsersLanguage)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("libquorvela-printing.so"));
    // A file that exists under the module's name but holds plain text, so it is found yet cannot
    // be loaded as a library.
    const QString broken = dir.filePath(QStringLiteral("broken/libquorvela-printing.so"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("broken")));
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();

    struct Case {
        const char* name;
        // The language codes as the cases use them: 1 Portuguese, 2 English, 3 Spanish, 4 French.
        int language;
        QString module;
        QString expected;
    };
    const std::vector<Case> cases{
        {"missing, Portuguese", 1, missing,
         QStringLiteral("A impressão não está disponível: O módulo %1 não está instalado.")},
        {"missing, English", 2, missing,
         QStringLiteral("Printing is not available: The module %1 is not installed.")},
        {"missing, Spanish", 3, missing,
         QStringLiteral("La impresión no está disponible: El módulo %1 no está instalado.")},
        {"missing, French", 4, missing,
         QStringLiteral("L'impression n'est pas disponible : Le module %1 n'est pas installé.")},
        {"not a library, Portuguese", 1, broken,
         QStringLiteral("A impressão não está disponível: Não foi possível carregar o módulo %1.")},
        {"not a library, Spanish", 3, broken,
         QStringLiteral("La impresión no está disponible: No se pudo cargar el módulo %1.")},
        {"not a library, French", 4, broken,
         QStringLiteral("L'impression n'est pas disponible : Impossible de charger le module %1.")},
    };
    // The table and the document are built once. Between cases only values.Idioma changes.
    AppValues values;
    const MessageTable messages(values);
    PrintDocument document;
    document.addFlow({QStringLiteral("X")}, fixedFont(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.Idioma = c.language;
        const PrintTarget::Result result =
            QtPrintTarget(dir.filePath(QStringLiteral("out.pdf")), c.module).print(document);
        ASSERT_FALSE(result.printed);
        // The raw error is turned into the user's language through the message table.
        const QString told = FailureReasons::inLanguage(messages, result.error);
        // The expected text names the full path that was looked for, filled in for %1.
        EXPECT_EQ(told, c.expected.arg(c.module));
        // The phrase comes from the dynamic loader's own English messages. It must not leak into
        // what the user is told.
        EXPECT_FALSE(told.contains(QStringLiteral("shared object"))) << told.toStdString();
    }
}

} // namespace

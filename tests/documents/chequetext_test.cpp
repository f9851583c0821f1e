/*
 * Tests the cheque text helpers and the two stores behind the cheque form. These are the amount
 * limits, the splitting of the amount in words into two filled lines, matching typed text against
 * payees, the append-once payee file, and the printer choice kept under Configura/ImpDispo.
 * PayeeList reads and writes through a LocalAppendFile at a path inside a temporary folder.
 * PrinterChoice reads the settings and a PrinterList, and load must come before save, because an
 * unloaded choice refuses to save.
 */
#include "documents/chequetext.h"
#include "documents/payeelist.h"
#include "documents/printerchoice.h"
#include "fillerlines.h"
#include "platform/localappendfile.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(ChequeAmount, TakesOnlyAmountsFromOneCentToTheLargestCheque)
{
    struct Case {
        double amount;
        bool accepted;
    };
    // Accepted amounts run from 0.01 to 999999999999.99. Amounts below one cent such as 0.009,
    // negative amounts and 10^12 are refused.
    const std::vector<Case> cases = {
        {0.0, false},    {0.009, false},          {0.01, true},
        {1234.56, true}, {999999999999.99, true}, {1000000000000.0, false},
        {-5.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ChequeText::amountAccepted(c.amount), c.accepted);
    }
}

TEST(ChequeWords, BreaksAfterTheLastBlankAndFillsBothLines)
{
    // The fillers added to each line are checked at 69 and 74 characters; in the cases below, line
    // one holds at most 69 characters of words.
    EXPECT_EQ(kFillerA.size(), 69);
    EXPECT_EQ(kFillerB.size(), 74);
    // Builds 63 'A's, then a blank at index 63, then "PALAVRAS RESTO)". "PALAVRAS" spans
    // characters 65 to 72, across the limit of 69, so the break falls after the blank and line one
    // is the first 64 characters.
    const QString word65to72 = QString(64, u'A').replace(63, 1, u' ') + QStringLiteral("PALAVRAS RESTO)");
    struct Case {
        const char* what;
        QString tag;
        QString line1;
        QString line2;
    };
    // Other traced cases: 68 X's plus " Y)" puts the blank at character 69, so line one is exactly
    // 69 characters; 80 Z's with no blank split into 69 and 11.
    const std::vector<Case> cases = {
        {"short words stay on line one", QStringLiteral("(CEM REAIS)"), QStringLiteral("(CEM REAIS)"), {}},
        {"exactly 69 characters", QString(69, u'X'), QString(69, u'X'), {}},
        {"a blank at the 69th character moves nothing", QString(68, u'X') + QStringLiteral(" Y)"),
         QString(68, u'X') + u' ', QStringLiteral("Y)")},
        {"a word across the limit moves whole", word65to72, word65to72.left(64),
         QStringLiteral("PALAVRAS RESTO)")},
        {"no blank at all breaks at the limit", QString(80, u'Z'), QString(69, u'Z'), QString(11, u'Z')},
        {"real words",
         QStringLiteral(
             "(NOVECENTOS E NOVENTA E NOVE BILHÕES, NOVECENTOS E NOVENTA E NOVE MILHÕES E NOVENTA CENTAVOS)"),
         QStringLiteral("(NOVECENTOS E NOVENTA E NOVE BILHÕES, NOVECENTOS E NOVENTA E NOVE "),
         QStringLiteral("MILHÕES E NOVENTA CENTAVOS)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChequeText::WordLines lines = ChequeText::splitWords(c.tag);
        EXPECT_EQ(lines.line1, c.line1 + kFillerA);
        EXPECT_EQ(lines.line2, c.line2 + kFillerB);
        // Nothing of the words is lost or doubled.
        EXPECT_EQ(c.line1 + c.line2, c.tag);
    }
}

// Typed text is put in capitals and matched as a prefix, and the first index wins. "be" becomes
// "BE", so "BETA" at index 1 wins over the exact "BE" at index 3. Empty text matches entry 0, and
// "ALFAS", which is longer than any entry, matches none.
TEST(ChequePayees, TypedTextSelectsTheFirstEntryBeginningWithItInCapitals)
{
    const QStringList entries = {QStringLiteral("ALFA"), QStringLiteral("BETA"), QStringLiteral("beta"),
                                 QStringLiteral("BE")};
    struct Case {
        QString typed;
        int match;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("be"), 1},     {QString(), 0},
        {QStringLiteral("GAMA"), -1},  {QStringLiteral("alfa"), 0},
        {QStringLiteral("ALFAS"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(ChequeText::payeeMatch(entries, c.typed), c.match);
    }
    // An empty list gives -1 for any text.
    EXPECT_EQ(ChequeText::payeeMatch({}, QStringLiteral("A")), -1);
}

class PayeeFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Quorvela/favorecidos.txt"));
    LocalAppendFile file{path};
    PayeeList payees{file};

    // Reads raw bytes, so the tests see line endings and encoding exactly as written. A file that
    // is missing or cannot be opened reads as empty.
    QByteArray contents() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// appendOnce reports written even when the name is empty or already present and nothing is added.
// A CR LF inside a name becomes one blank, so "JOSÉ\r\nDA SILVA" and "JOSÉ DA SILVA" are one
// payee. The file is written in UTF-8 with "\n" endings, and the Quorvela folder is created by the
// first append.
TEST_F(PayeeFileTest, AppendsEachNewPayeeOnceOnOneLine)
{
    EXPECT_TRUE(payees.entries().isEmpty());
    EXPECT_TRUE(payees.appendOnce(QStringLiteral("BE")).written);
    EXPECT_TRUE(payees.appendOnce(QStringLiteral("BE")).written);
    EXPECT_TRUE(payees.appendOnce(QStringLiteral("JOSÉ\r\nDA SILVA")).written);
    EXPECT_TRUE(payees.appendOnce(QStringLiteral("JOSÉ DA SILVA")).written);
    EXPECT_TRUE(payees.appendOnce(QString()).written);
    EXPECT_EQ(contents(), QStringLiteral("BE\nJOSÉ DA SILVA\n").toUtf8());
    EXPECT_EQ(payees.entries(), (QStringList{QStringLiteral("BE"), QStringLiteral("JOSÉ DA SILVA")}));
}

TEST_F(PayeeFileTest, ReadsHandEditedFilesAndComparesExactly)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Quorvela")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file uses CR LF and its last line has no ending.
    f.write("ana\r\nBETO");
    f.close();
    EXPECT_EQ(payees.entries(), (QStringList{QStringLiteral("ana"), QStringLiteral("BETO")}));
    // Stored in lower case it is not the same payee; the last line gets its ending first.
    EXPECT_TRUE(payees.appendOnce(QStringLiteral("ANA")).written);
    EXPECT_TRUE(payees.appendOnce(QStringLiteral("BETO")).written);
    // The existing CR LF is kept as it was, and only the missing ending after BETO is added before
    // ANA. BETO is not added again.
    EXPECT_EQ(contents(), QByteArray("ana\r\nBETO\nANA\n"));
}

// A list kept on the other system, or added to there, holds its code page: each name reads with
// its accents, and a name already there is not added again.
TEST_F(PayeeFileTest, NamesInTheOtherSystemsCodePageReadWithTheirAccents)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Quorvela")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("JOS\xC9 DA CONCEI\xC7\xC3O\nS\xC3\x83O JO\xC3\x83O \x96 ME\n");
    f.close();
    const QStringList names = {u"JOSÉ DA CONCEIÇÃO"_qs, u"SÃO JOÃO – ME"_qs};
    EXPECT_EQ(payees.entries(), names);
    // Names already present add nothing, so the entries stay the same two names.
    for (const QString& name : names)
        EXPECT_TRUE(payees.appendOnce(name).written);
    EXPECT_EQ(payees.entries(), names);
}

TEST_F(PayeeFileTest, AFailedWriteSaysWhy)
{
    // A folder where the file should be makes the append fail, and the result carries an error
    // text that is not empty.
    QDir().mkpath(path); // a folder where the file should be
    const AppendFile::Result result = payees.appendOnce(QStringLiteral("ANA"));
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.error.isEmpty());
}

// A printer list the tests set freely, including emptying it.
class FixedPrinters : public PrinterList
{
public:
    std::vector<Printer> list;
    std::vector<Printer> printers() const override { return list; }
};

class PrinterChoiceTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    FixedPrinters printers;
    PrinterChoiceTest()
    {
        printers.list = {{QStringLiteral("Escritorio"), QStringLiteral("usb://laser")},
                         {QStringLiteral("Cheques"), QStringLiteral("parallel:/dev/lp0")}};
    }
    QString stored() const
    {
        return settings.GetSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"),
                                   QStringLiteral("<none>"));
    }
};

TEST_F(PrinterChoiceTest, WithoutASettingTheDefaultIsChosenAndStoredEmpty)
{
    PrinterChoice choice(settings, printers);
    choice.load();
    // With no stored name, load lists the printer names in order, selects -1 and follows the
    // default.
    EXPECT_EQ(choice.names(), (QStringList{QStringLiteral("Escritorio"), QStringLiteral("Cheques")}));
    EXPECT_EQ(choice.selected(), -1);
    EXPECT_TRUE(choice.followsDefault());
    EXPECT_TRUE(choice.save());
    EXPECT_EQ(stored(), QString());
}

TEST_F(PrinterChoiceTest, APickedPrinterShowsItsPortAndIsStoredByItsName)
{
    PrinterChoice choice(settings, printers);
    choice.load();
    // Selecting index 1 takes its port from the PrinterList entry; the setting stores the name.
    choice.select(1);
    EXPECT_EQ(choice.port(), QStringLiteral("parallel:/dev/lp0"));
    EXPECT_FALSE(choice.followsDefault());
    ASSERT_TRUE(choice.save());
    EXPECT_EQ(stored(), QStringLiteral("Cheques"));

    // The next opening shows it; choosing the default then clears it.
    PrinterChoice again(settings, printers);
    again.load();
    EXPECT_EQ(again.selected(), 1);
    EXPECT_EQ(again.port(), QStringLiteral("parallel:/dev/lp0"));
    // chooseDefault sets the selection to -1 and clears the port.
    again.chooseDefault();
    EXPECT_EQ(again.selected(), -1);
    EXPECT_EQ(again.port(), QString());
    ASSERT_TRUE(again.save());
    EXPECT_EQ(stored(), QString());
}

TEST_F(PrinterChoiceTest, NothingChosenIsRefusedAndAGonePrinterIsNotSelected)
{
    // The stored "Cheques" is not in the empty list, so load selects nothing and follows the
    // default, and saving replaces the stored name with an empty value.
    printers.list.clear();
    settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"), QStringLiteral("Cheques"));
    PrinterChoice choice(settings, printers);
    choice.load();
    EXPECT_TRUE(choice.names().isEmpty());
    EXPECT_TRUE(choice.followsDefault());
    EXPECT_TRUE(choice.save());
    EXPECT_EQ(stored(), QString());

    printers.list = {{QStringLiteral("Cheques"), {}}};
    PrinterChoice blank(settings, printers);
    // Not loaded: neither a printer nor the default is chosen.
    EXPECT_FALSE(blank.save());
}

// printerForPrinting compares names by case: "cheques" does not find "Cheques". An unknown or
// empty stored name gives an empty string.
TEST_F(PrinterChoiceTest, PrintingUsesOnlyAnExactlyMatchingName)
{
    struct Case {
        QString stored;
        QString printer;
    };
    const std::vector<Case> cases = {
        {QString(), QString()},
        {QStringLiteral("Cheques"), QStringLiteral("Cheques")},
        {QStringLiteral("cheques"), QString()},
        {QStringLiteral("Sumiu"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"), c.stored);
        EXPECT_EQ(PrinterChoice::printerForPrinting(settings, printers), c.printer);
    }
}

} // namespace

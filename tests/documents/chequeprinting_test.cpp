/*
 * Drives ChequePrinting end to end with a real settings file and payee file, a fake print target
 * and message boxes that record what they show. A print stores the sheet's entries in the "Cheque"
 * section in capitals and adds the payee to the payee list once. It then sends one document, with
 * one page per copy, to the printer named under Configura/ImpDispo and reports the outcome in a
 * box. A refused print and an unwritable payee file both end in the same "printer does not answer"
 * box, and values stored earlier stay stored.
 */
#include "documentfixture.h"
#include "documents/chequeprinting.h"
#include "documents/payeelist.h"
#include "platform/appvalues.h"
#include "platform/localappendfile.h"
#include "platform/messagetable.h"
#include "platform/printerlist.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Offers a single printer named "Cheques", so the stored name "Cheques" matches it exactly and is
// the one printed on.
class OnePrinter : public PrinterList
{
public:
    std::vector<Printer> printers() const override
    {
        return {{QStringLiteral("Cheques"), QStringLiteral("lp0")}};
    }
};

class ChequePrintingTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    AppValues values = [] {
        AppValues v;
        v.Idioma = 1;
        return v;
    }();
    MessageTable messages{values};
    RecordingBoxes boxes;
    QString payeePath = dir.filePath(QStringLiteral("Quorvela/favorecidos.txt"));
    LocalAppendFile payeeFile{payeePath};
    PayeeList payees{payeeFile};
    OnePrinter printers;
    FakePrintTarget target;
    // Members are initialised in declaration order, so every object passed to ChequePrinting is
    // built before it.
    ChequePrinting printing{{settings, messages, boxes, payees, printers, target}};

    // Each field holds its text, font, x, y and the name of its form control. The payee text holds
    // a line break, so that storing it shows the break turned into a blank and the text put in
    // capitals. The flag comes back stored as Negrito "1".
    ChequePrinting::Sheet sheet(int copies) const
    {
        return {{{QStringLiteral("***10,00 "), QFont(), 400, 10, QStringLiteral("txtValor")},
                 {QStringLiteral("maria\nsouza"), QFont(), 40, 90, QStringLiteral("txtFavorecido")},
                 {QStringLiteral("Goiânia - GO"), QFont(), 300, 120, QStringLiteral("txtCidade")}},
                true,
                copies};
    }
    QString setting(const char* key) const
    {
        return settings.GetSetting(QStringLiteral("Cheque"), QString::fromLatin1(key),
                                   QStringLiteral("<none>"));
    }
};

TEST_F(ChequePrintingTest, StoresTheEntriesAddsThePayeeOnceAndPrintsEveryCopyOnTheChosenPrinter)
{
    settings.SaveSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"), QStringLiteral("Cheques"));
    // Printing twice with the same payee checks that the list gains "MARIA SOUZA" only once.
    ASSERT_TRUE(printing.print(sheet(3), QStringLiteral(" Imprimir Cheque Bancário ")));
    ASSERT_TRUE(printing.print(sheet(1), QStringLiteral(" Imprimir Cheque Bancário ")));

    EXPECT_EQ(setting("Favorecido"), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(setting("Cidade"), QStringLiteral("GOIÂNIA - GO"));
    EXPECT_EQ(setting("Negrito"), QStringLiteral("1"));
    EXPECT_EQ(payees.entries(), QStringList{QStringLiteral("MARIA SOUZA")});

    ASSERT_EQ(target.documents.size(), 2u);
    EXPECT_EQ(target.printers, (QStringList{QStringLiteral("Cheques"), QStringLiteral("Cheques")}));
    const auto& parts = target.documents.front().parts();
    ASSERT_EQ(parts.size(), 3u);
    for (const auto& part : parts) {
        const auto* page = std::get_if<PrintDocument::Page>(&part);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->texts.size(), 3u);
        EXPECT_EQ(page->texts.at(1).text, QStringLiteral("MARIA SOUZA"));
    }
    // Two prints give two boxes, and the last one is an information box.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Enviado para impressora"));
    EXPECT_EQ(boxes.shown.back().icon, MessageBoxes::Icon::Information);
}

TEST_F(ChequePrintingTest, AFailedPrintOrPayeeWriteSaysThePrinterDoesNotAnswer)
{
    struct Case {
        const char* what;
        bool payeeFileBlocked;
        PrintTarget::Result result;
        size_t printed;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"the printer cannot begin a page",
         false,
         {false, QStringLiteral("The printer could not start a page.")},
         1,
         QStringLiteral("The printer could not start a page.")},
        {"the payee file cannot be written", true, {true, {}}, 0, payeePath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no payee file. In the blocked case a folder stands at the file's
        // path, so the append fails; removeRecursively at the end clears that folder for the next
        // case.
        QFile::remove(payeePath);
        if (c.payeeFileBlocked)
            QDir().mkpath(payeePath);
        target.documents.clear();
        boxes.shown.clear();
        target.result = c.result;
        EXPECT_FALSE(printing.print(sheet(2), QStringLiteral(" Imprimir Cheque Bancário ")));
        // When the target fails, the document was still handed to it (1). When the payee write
        // fails, nothing is sent (0), so the payee is written before printing.
        EXPECT_EQ(target.documents.size(), c.printed);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown.front().text.startsWith(
            QStringLiteral("A impressora não está respondendo ou não está instalada")));
        // The box carries the reason: the target's error text, or the path of the payee file.
        EXPECT_TRUE(boxes.shown.front().text.contains(c.reason)) << boxes.shown.front().text.toStdString();
        EXPECT_EQ(boxes.shown.front().icon, MessageBoxes::Icon::Critical);
        EXPECT_EQ(boxes.shown.front().title, QStringLiteral(" Imprimir Cheque Bancário "));
        // What was stored before the failure stays stored.
        EXPECT_EQ(setting("Favorecido"), QStringLiteral("MARIA SOUZA"));
        QDir(payeePath).removeRecursively();
    }
}

} // namespace

/*
 * Exercises the cheque window end to end over the fixture's fakes. The tests cover its control
 * names and captions, the values handed into its fields, key handling, the question about an
 * unsaved layout on close, and printing to a PDF that is read back as text. They also cover
 * choosing a printer, backing up and restoring layout models, opening from the calculator, and how
 * screen readers hear its Tab order and lists. open builds a fresh frmCheque, hands it an amount
 * and its words, shows it and waits until it is active; the tests then drive it through its click
 * handlers and QTest keys. Boxes are recorded in fakes.boxes.shown, and whileShown runs code while
 * a box is up.
 */
#include "adapters/qtprinttarget.h"
#include "controls/comboboxaccessible.h"
#include "controls/xpbutton.h"
#include "controls/xpbuttonaccessible.h"
#include "core/amountinwords.h"
#include "core/calculatormodel.h"
#include "core/calculatorport.h"
#include "core/tapesession.h"
#include "documents/chequetext.h"
#include "documents/documentnames.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/documentwindowfixture.h"
#include "documentwindows/documentwindows.h"
#include "documentwindows/frmcheque.h"
#include "platform/settingsstore.h"
#include "support/fakeservices.h"
#include "support/listreading.h"
#include "support/pdftext.h"
#include "support/printers.h"
#include "support/tabwalk.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace DocumentNames;
using namespace Qt::StringLiterals;

namespace
{

// Longer than the words lines can show, so it is split over txtExtenso1 and txtExtenso2 and
// overflows them, which the Tab test relies on.
const QString kWords =
    u"(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS - CHEQUE DE TESTE)"_s;

// The cheque window on the services bundle's fakes, in Portuguese, on 15 March 2024.
class FrmChequeTest : public DocumentWindowFixture
{
protected:
    // Resetting in the body destroys the window before any other member of this class or the
    // fixture goes.
    ~FrmChequeTest() override { window.reset(); }

    // The window as the menu item leaves it: loaded, handed the value, shown and active. A
    // modeless one lets another window of the test take the focus, as another program's does.
    frmCheque& open(PrintTarget* target = nullptr, bool modal = true)
    {
        // With no target given, the fake printer takes the print; a test can pass a real one, such
        // as a PDF target.
        window = std::make_unique<frmCheque>(chequeServices(target ? *target : fakes.printer));
        window->handOff({u"***1.234,56 "_s, kWords});
        if (!modal)
            window->setWindowModality(Qt::NonModal);
        window->show();
        activate(window.get());
        return *window;
    }

    DocumentFieldEdit* field(QStringView name) const { return window->surface()->fieldEdit(name); }
    template <typename T = QWidget> T* control(QStringView name) const
    {
        // findChild matches objectName, so this also checks each control's name; a missing one
        // fails with that name.
        T* found = window->findChild<T*>(name.toString());
        EXPECT_NE(found, nullptr) << name.toString().toStdString();
        return found;
    }
    int questions() const
    {
        // Only Yes/No boxes that default to No count as questions; notices are left out.
        return int(std::count_if(fakes.boxes.shown.begin(), fakes.boxes.shown.end(), [](const auto& s) {
            return s.buttons == MessageBoxes::Buttons::YesNoDefaultNo;
        }));
    }

    std::unique_ptr<frmCheque> window;
};

TEST_F(FrmChequeTest, ControlsCarryTheirNamesAndCaptions)
{
    frmCheque& w = open();
    EXPECT_EQ(w.windowTitle(), u" Imprimir Cheque Bancário "_s);
    struct Caption {
        QStringView name;
        QString caption;
    };
    for (const Caption& c : std::vector<Caption>{{cmdConf, u"S&elecionar Impressora"_s},
                                                 {cmdImprimir, u"&Imprimir"_s},
                                                 {cmdBackup, u"&Backup"_s},
                                                 {cmdRestaurar, u"&Restaurar"_s},
                                                 {cmdSalvar, u"&Salvar Alterações"_s},
                                                 {cmdHelp, u"Ajuda [F1]"_s}}) {
        SCOPED_TRACE(c.name.toString().toStdString());
        ASSERT_NE(control<XPButton>(c.name), nullptr);
        EXPECT_EQ(control<XPButton>(c.name)->Caption(), c.caption);
    }
    for (const Caption& c : std::vector<Caption>{{chkNegrito, u"Fonte em &Negrito"_s},
                                                 {chkAno, u"&Usar 4 dígitos para o ANO"_s},
                                                 {Check2, u"&Ajustar Campos no Cheque  (mover)"_s}}) {
        SCOPED_TRACE(c.name.toString().toStdString());
        ASSERT_NE(control<QCheckBox>(c.name), nullptr);
        EXPECT_EQ(control<QCheckBox>(c.name)->text(), c.caption);
    }
    EXPECT_EQ(control<QLabel>(lblCopias)->text(), u"Qtd. de &cópias:"_s);
    // Fifty copy counts, starting at 01.
    EXPECT_EQ(w.lstCopias()->count(), 50);
    EXPECT_EQ(w.lstCopias()->currentText(), u"01"_s);
    EXPECT_EQ(w.lstFavorecido()->toolTip(), u" Lista dos Favorecidos "_s);
    EXPECT_EQ(field(txtValor)->toolTip(), u" Valor do Cheque "_s);
    EXPECT_EQ(field(txtMes)->toolTip(), u" Mês "_s);

    // The fields hold the hand-off, the words over two lines, the design city and today.
    const ChequeText::WordLines lines = ChequeText::splitWords(kWords);
    EXPECT_EQ(field(txtValor)->text(), u"***1.234,56 "_s);
    EXPECT_EQ(field(txtExtenso1)->text(), lines.line1);
    EXPECT_EQ(field(txtExtenso2)->text(), lines.line2);
    EXPECT_EQ(field(txtCidade)->text(), u"Goiânia - GO"_s);
    // Day, month name in capitals and a two-digit year, all from the fake clock.
    EXPECT_EQ(field(txtDia)->text() + u' ' + field(txtMes)->text() + u' ' + field(txtAno)->text(),
              u"15 MARÇO 24"_s);
    EXPECT_TRUE(field(txtFavorecido)->hasFocus());

    // The controls along the bottom follow the window's height.
    w.resize(720, 340);
    // Measured from the window's outer edge, 30 pixels of title bar above its inner area.
    EXPECT_EQ(control(cmdImprimir)->y(), 370 - 62);
    // Each offset is a fixed distance from the outer bottom, so the controls move with the
    // window's height.
    EXPECT_EQ(control(Check2)->y(), 370 - 56);
    EXPECT_EQ(control(cbModelo)->y(), 370 - 88);
}

// The amount in words runs past the width of its lines; Tab through them leaves each showing
// its beginning, so the words can be read before the print.
TEST_F(FrmChequeTest, WordsLinesLeftByTab_ShowTheirBeginning)
{
    open();
    // The reason is given so the field behaves as if Tab had reached it.
    field(txtExtenso1)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (QStringView name : {txtExtenso1, txtExtenso2}) {
        SCOPED_TRACE(name.toString().toStdString());
        DocumentFieldEdit* line = field(name);
        ASSERT_EQ(QApplication::focusWidget(), line);
        // The line must overflow, or a cursor left at 0 would prove nothing.
        ASSERT_GT(line->fontMetrics().horizontalAdvance(line->text()), line->width())
            << "the line holds more than it shows: " << line->text().toStdString();
        QTest::keyClick(line, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), line);
        // Position 0 means the line went back to its start when the focus left it.
        EXPECT_EQ(line->cursorPosition(), 0) << "shown from its end: " << line->text().toStdString();
    }
}

TEST_F(FrmChequeTest, ClosingAsksOnceAboutAChangedLayoutAndClosingAgainDoesNothing)
{
    frmCheque& w = open();
    // Marking the model unsaved and then syncing leaves the widget as a user's drag would.
    w.surface()->form().setLayoutUnsaved(true);
    w.surface()->sync();
    // Answering No closes the window without saving the model.
    fakes.boxes.answers = {MessageBoxes::Answer::No};
    fakes.boxes.whileShown = [&] {
        // The window stays while the question waits, and another close meanwhile asks nothing.
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.unloaded());
        w.close();
        w.unload();
        EXPECT_TRUE(w.isVisible());
    };
    // close returns true: the No answer lets the close go ahead.
    EXPECT_TRUE(w.close());
    fakes.boxes.whileShown = nullptr;

    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(fakes.boxes.shown.front().text, u"Deseja salvar as alterações feitas em \"MODELO 1\" ?"_s);
    EXPECT_EQ(fakes.boxes.shown.front().title, u" Imprimir Cheque Bancário "_s);
    EXPECT_TRUE(w.unloaded());
    EXPECT_FALSE(w.isVisible());
    // The size is stored as the window's pixels multiplied by 15.
    EXPECT_EQ(settings.GetSetting(u"Cheque"_s, u"Height"_s, {}), QString::number(w.height() * 15));
    EXPECT_EQ(settings.GetSetting(u"Cheque"_s, u"Width"_s, {}), QString::number(w.width() * 15));
    EXPECT_EQ(settings.GetSetting(u"Cheque"_s, u"Banco"_s, u"<none>"_s), u"<none>"_s) << "No saves no model";

    // Once unloaded, closing and unloading again ask nothing more.
    w.close();
    w.unload();
    EXPECT_EQ(fakes.boxes.shown.size(), 1);
}

TEST_F(FrmChequeTest, KeysReachTheWindowFirst)
{
    frmCheque& w = open();
    ASSERT_TRUE(field(txtFavorecido)->hasFocus());
    QTest::keyClick(field(txtFavorecido), Qt::Key_Return);
    EXPECT_FALSE(field(txtFavorecido)->hasFocus()) << "Enter moves to the next control";
    EXPECT_FALSE(w.unloaded());

    // Down in the payee field goes into the list, which copies its entry into the field.
    QFile file(fakes.payees.path());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two payees, each ending in CRLF; the window is rebuilt after the write so it starts with
    // this list.
    file.write("ALFA\r\nBETA\r\n");
    file.close();
    window.reset();
    frmCheque& listed = open();
    // Typing b picks BETA, row 1, in the list without changing the field's text.
    QTest::keyClicks(field(txtFavorecido), u"b"_s);
    EXPECT_TRUE(listed.lstFavorecido()->isVisible());
    EXPECT_EQ(listed.lstFavorecido()->currentRow(), 1);
    EXPECT_EQ(field(txtFavorecido)->text(), u"b"_s);
    // Down moves the focus into the list and copies its current entry into the field.
    QTest::keyClick(field(txtFavorecido), Qt::Key_Down);
    EXPECT_TRUE(listed.lstFavorecido()->hasFocus());
    EXPECT_EQ(field(txtFavorecido)->text(), u"BETA"_s);

    QTest::keyClick(listed.lstFavorecido(), Qt::Key_Escape);
    EXPECT_TRUE(listed.unloaded()) << "Esc closes";
}

// A FIFO standing as the payee list (a prank, or a program that left it there): the cheque
// still opens at once, says why there are no names, and takes its keys as ever.
TEST_F(FrmChequeTest, APayeeListThatIsAFifoIsToldAndTheChequeOpensAsEver)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fakes.payees.path()).path()));
    // mkfifo puts a named pipe at the payee path; opening a FIFO to read blocks until there is a
    // writer, so the window opening at all shows it did not wait on the pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fakes.payees.path()).constData(), 0600), 0);
    frmCheque& w = open();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(fakes.boxes.shown.size(), 1);
    EXPECT_TRUE(fakes.boxes.shown[0].text.contains(QDir::toNativeSeparators(fakes.payees.path())))
        << fakes.boxes.shown[0].text.toStdString();
    EXPECT_TRUE(fakes.boxes.shown[0].text.contains(u"Não é um arquivo comum"_s))
        << fakes.boxes.shown[0].text.toStdString();
    QTest::keyClicks(field(txtFavorecido), u"b"_s);
    // No names were loaded, so typing finds nothing.
    EXPECT_EQ(w.lstFavorecido()->count(), 0);
    QTest::keyClick(field(txtFavorecido), Qt::Key_Escape);
    EXPECT_TRUE(w.unloaded());
    // The pipe is removed so later tests do not find it.
    QFile::remove(fakes.payees.path());
}

TEST_F(FrmChequeTest, PrintingPutsTheFieldsOnPaperWithoutTheOtherControls)
{
    const QString pdf = dir.filePath(u"cheque.pdf"_s);
    // Prints into a PDF file at this path, which PdfText reads back.
    QtPrintTarget paper(pdf);
    frmCheque& w = open(&paper);
    // Typed in lowercase; the print and the saved payee list show it upper-cased.
    QTest::keyClicks(field(txtFavorecido), u"maria souza"_s);
    // Index 2 is 03 copies, hence three pages in the PDF.
    w.lstCopias()->setCurrentIndex(2);
    QString payeeWhileTold;
    fakes.boxes.whileShown = [&] { payeeWhileTold = field(txtFavorecido)->text(); };
    w.cmdImprimir_Click();
    fakes.boxes.whileShown = nullptr;
    EXPECT_EQ(payeeWhileTold, u"MARIA SOUZA"_s)
        << "while the box speaks of the print the form shows what went on paper";

    EXPECT_TRUE(w.unloaded()) << "printing closes the window";
    // hiddenWhilePrinting names the controls kept off the paper; they are still hidden after the
    // window unloads.
    for (const QString& name : ChequeForm::hiddenWhilePrinting()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(control(name)->isHidden());
    }
    ASSERT_FALSE(fakes.boxes.shown.isEmpty());
    EXPECT_EQ(fakes.boxes.shown.back().text, u"Enviado para impressora"_s);
    QFile payees(fakes.payees.path());
    ASSERT_TRUE(payees.open(QIODevice::ReadOnly));
    // The printed payee is saved to the list, ending in a plain LF.
    EXPECT_EQ(payees.readAll(), QByteArray("MARIA SOUZA\n"));

    const std::vector<PdfText::Word> words = PdfText::words(pdf);
    ASSERT_FALSE(words.empty()) << "pdftotext gave no words";
    // The highest page number among the words gives the page count.
    int pages = 0;
    for (const PdfText::Word& word : words)
        pages = std::max(pages, word.page);
    EXPECT_EQ(pages, 3);
    auto find = [&](int page, const QString& text) {
        return std::find_if(words.begin(), words.end(),
                            [&](const PdfText::Word& w) { return w.page == page && w.text == text; });
    };
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The amount is the reference point for every other position on the page.
        const auto value = find(page, u"***1.234,56"_s);
        ASSERT_NE(value, words.end());
        for (const QString& text : {u"(UM"_s, u"MARIA"_s, u"GOIÂNIA"_s, u"MARÇO"_s, u"15"_s, u"24"_s}) {
            SCOPED_TRACE(text.toStdString());
            EXPECT_NE(find(page, text), words.end());
        }
        // The words line ends where its box ends, 177 pixels right of the value's left edge
        // (68 + 563 - 454): its asterisks fill the box, not the paper.
        const auto words1 = find(page, u"(UM"_s);
        ASSERT_NE(words1, words.end());
        double lineEnd = 0;
        int asterisks = 0;
        for (const PdfText::Word& w : words) {
            // Words within 2 points vertically of the first words token count as the same line.
            if (w.page == page && std::abs(w.yMin - words1->yMin) < 2) {
                lineEnd = std::max(lineEnd, w.xMax);
                asterisks += w.text == u"*"_s;
            }
        }
        EXPECT_LE(lineEnd - value->xMin, (68 + 563 - 454) * 0.75 + 2);
        EXPECT_GT(asterisks, 0);
        // The asterisks fill the box and stop at its end: at least one, fewer than 35.
        EXPECT_LT(asterisks, 35) << "the filler is cut at the box";
        // The payee stands where its field stands: 436 pixels left of the value and 76 below.
        const auto payee = find(page, u"MARIA"_s);
        ASSERT_NE(payee, words.end());
        EXPECT_NEAR(payee->xMin - value->xMin, (18 - 454) * 0.75, 3.0);
        EXPECT_NEAR(payee->yMin - value->yMin, (86 - 10) * 0.75, 4.0);
    }
    // No caption of the window's own controls may appear anywhere on paper.
    for (const QString& caption : {u"Imprimir"_s, u"Selecionar"_s, u"Impressora"_s, u"Negrito"_s,
                                   u"Ajustar"_s, u"Backup"_s, u"Restaurar"_s, u"Salvar"_s, u"Ajuda"_s,
                                   u"Modelo"_s, u"cópias:"_s, u"dígitos"_s, u"Favorecidos"_s}) {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(std::find_if(
                      words.begin(), words.end(),
                      [&](const PdfText::Word& w) { return w.text.contains(caption, Qt::CaseInsensitive); }),
                  words.end());
    }
}

TEST_F(FrmChequeTest, AFailedPrintSaysThePrinterDoesNotAnswerAndCloses)
{
    // The fake printer fails with this message, which the box puts after a blank line.
    fakes.printer.result = {false, u"The printer could not start a page."_s};
    frmCheque& w = open();
    w.cmdImprimir_Click();
    ASSERT_EQ(fakes.boxes.shown.size(), 1);
    EXPECT_EQ(
        fakes.boxes.shown.front().text,
        u"A impressora não está respondendo ou não está instalada\n\nThe printer could not start a page."_s);
    EXPECT_EQ(fakes.boxes.shown.front().icon, MessageBoxes::Icon::Critical);
    EXPECT_EQ(fakes.boxes.shown.front().title, u" Imprimir Cheque Bancário "_s);
    // Even a failed print unloads the window.
    EXPECT_TRUE(w.unloaded());
}

TEST_F(FrmChequeTest, ThePrinterChoiceOpensOverItAndLeavesItOpen)
{
    // Modeless, so the printer dialog can become the active window during the test.
    frmCheque& w = open(nullptr, false);
    QString title;
    // cmdConf_Click returns only when the dialog closes, so the check runs from a zero timer
    // inside the dialog's loop and then rejects the dialog to let the click return.
    QTimer::singleShot(0, &w, [&] {
        auto* choice = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(choice, nullptr);
        title = choice->windowTitle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(choice));
        QTest::qWait(20);
        choice->reject();
    });
    w.cmdConf_Click();
    EXPECT_EQ(title, u" Selecionar Impressora"_s);
    // Coming back to the window after the dialog closes must not unload it.
    activate(&w);
    QTest::qWait(20);
    EXPECT_FALSE(w.unloaded());
}

TEST_F(FrmChequeTest, ABackupReadBackPutsItsModelsIntoTheList)
{
    frmCheque& w = open();
    const QString file = dir.filePath(u"BackupCheques.reg"_s);
    settings.SaveSetting(u"Cheque2"_s, u"Banco"_s, u"ITAÚ"_s);
    // The fake file dialog answers with this path; if no file appears, the failure shows the box
    // texts.
    fakes.files.answer = QStringList{file};
    w.cmdBackup_Click();
    ASSERT_TRUE(QFile::exists(file)) << fakes.boxes.texts().join(u'\n').toStdString();

    // The stored name is changed and reloaded so the restore has something to undo.
    settings.SaveSetting(u"Cheque2"_s, u"Banco"_s, u"OUTRO"_s);
    w.surface()->reloadLayout();
    ASSERT_EQ(w.surface()->cbModelo()->itemText(2), u"OUTRO"_s);
    // The restore reads the same file back, because the fake answer still names it.
    w.cmdRestaurar_Click();
    EXPECT_EQ(w.surface()->cbModelo()->itemText(2), u"ITAÚ"_s);
    EXPECT_FALSE(w.unloaded()) << "its own file dialogs and boxes leave it open";
}

// The main window's item through the calculator's port: the display's value, checked, in words.
TEST_F(FrmChequeTest, TheMenuItemOpensTheChequeForTheDisplayedValue)
{
    // The calculator gets boxes of its own, so fakes.boxes records only the cheque's side.
    FakeMessageBoxes calculatorBoxes;
    // The services bundle reads and writes numbers one way, the calculator with it.
    const NumberText& numbers = fakes.numbers;
    CalculatorModel calculator(values, messages, numbers, fakes.clipboard, calculatorBoxes, fakes.clock);
    // Clearing leaves zero on the display.
    calculator.mnuLimpar_Click();
    TapeSession session(calculator, values, messages, numbers, calculatorBoxes, fakes.clock,
                        FileSystem::local());
    AmountInWords words(values, numbers, calculatorBoxes);
    CalculatorPort port(calculator, session, words);
    DocumentWindows documents(fakes.services);
    QWidget owner;

    // With zero displayed, the menu item only asks for a value, and no cheque is created under the
    // owner.
    documents.mnuCheque_Click(&owner, port);
    ASSERT_EQ(fakes.boxes.shown.size(), 1) << "a display of zero opens nothing";
    EXPECT_TRUE(fakes.boxes.shown.front().text.startsWith(u"Digite o valor na calculadora"_s));
    EXPECT_EQ(owner.findChild<frmCheque*>(), nullptr);

    // Typing 1, 2, 3, 4 and then + enters 1234.
    for (char key : QByteArrayLiteral("1234+"))
        if (key)
            calculator.typeKey(key);
    ASSERT_EQ(port.display().trimmed(), u"1,234"_s);
    QString valor;
    QString line1;
    // mnuCheque_Click shows the cheque modally and returns only once it closes, so the fields are
    // read from a zero-timer callback inside its loop.
    QTimer::singleShot(0, &owner, [&] {
        auto* cheque = qobject_cast<frmCheque*>(QApplication::activeModalWidget());
        ASSERT_NE(cheque, nullptr) << "the cheque is up, modal";
        valor = cheque->surface()->fieldEdit(txtValor)->text();
        line1 = cheque->surface()->fieldEdit(txtExtenso1)->text();
        cheque->close();
    });
    documents.mnuCheque_Click(&owner, port);
    // The display's 1,234 arrives padded with asterisks and given two decimals, ending in a space.
    EXPECT_EQ(valor, u"***1,234.00 "_s);
    EXPECT_TRUE(line1.startsWith(u"(UM MIL"_s)) << line1.toStdString();
    // A stored height shows the window went through its unload on close.
    EXPECT_NE(settings.GetSetting(u"Cheque"_s, u"Height"_s, {}), QString()) << "the window unloaded";
}

} // namespace

// Every stop of the cheque's Tab order has a name a screen reader can say: the fields on the
// picture of the cheque by what they hold, the lists, boxes and flat buttons by their captions.
TEST_F(FrmChequeTest, TabOrder_VisitsOnlyNamedControls)
{
    // Installs XPButton's accessible interface so that the flat buttons have names to read.
    XPButtonAccessible::install();
    open();
    field(u"txtValor")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const std::vector<TabStop> stops = walkTabOrder(*window);
    // An empty string means every stop has a name; more than nine stops shows the walk went past
    // the fields.
    EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
    EXPECT_GT(stops.size(), 9u) << describeStops(stops);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field(u"txtFavorecido"))->text(QAccessible::Name),
              u"Favorecido"_s);
}

// Tab reads the cheque as it is laid out: the help button in its top left corner, the fields
// where they stand, top to bottom and left to right (the payee list right after the payee it
// offers), then the controls below the cheque, row by row. A field moved elsewhere is read where
// it now stands.
TEST_F(FrmChequeTest, TabOrder_ReadsTheFieldsWhereTheyStandThenTheControls)
{
    struct Case {
        const char* name;
        std::function<void(DocumentForm&)> move;
        QStringList fields;
    };
    // The controls below the cheque, in row order; every case expects them after the fields.
    const QStringList controls = {u"cmdConf"_s,  u"chkNegrito"_s,   u"cmdBackup"_s,
                                  u"cbModelo"_s, u"cmdImprimir"_s,  u"lstCopias"_s,
                                  u"chkAno"_s,   u"cmdRestaurar"_s, u"Check2"_s};
    const std::vector<Case> cases = {
        {"as the model places them",
         [](DocumentForm&) {},
         {u"cmdHelp"_s, u"txtValor"_s, u"txtExtenso1"_s, u"txtExtenso2"_s, u"txtFavorecido"_s,
          u"lstFavorecido"_s, u"txtCidade"_s, u"txtDia"_s, u"txtMês"_s, u"txtAno"_s, u"txtReserva"_s}},
        {"the spare field moved up beside the amount, the city below the date",
         [](DocumentForm& form) {
             // At top 14 the spare field still comes before the amount at top 10, so the order
             // treats these tops as one row and goes by left; the city at top 134 falls below the
             // year at 112.
             form.field(txtReserva).left = 100;
             form.field(txtReserva).top = 14;
             form.field(txtCidade).top = 134;
         },
         {u"cmdHelp"_s, u"txtReserva"_s, u"txtValor"_s, u"txtExtenso1"_s, u"txtExtenso2"_s,
          u"txtFavorecido"_s, u"lstFavorecido"_s, u"txtDia"_s, u"txtMês"_s, u"txtAno"_s, u"txtCidade"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        c.move(window->surface()->form());
        // sync pushes the changed model into the widgets and their Tab order.
        window->surface()->sync();
        // The walk starts at the first expected stop.
        control(c.fields.first())->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QStringList stops;
        for (const TabStop& stop : walkTabOrder(*window))
            stops << stop.objectName;
        EXPECT_EQ(stops.join(u' ').toStdString(), (c.fields + controls).join(u' ').toStdString());
        window.reset();
    }
}

// Every box is named as a screen reader says it: by the caption beside it, or what the window
// says of it in the chosen language. Every list tells both its caption and the item it shows
// ("01", "Modelo 1"), and the item it tells follows a new choice.
TEST_F(FrmChequeTest, EveryBoxIsNamedAndEveryListTellsItsCaptionAndItemInTheChosenLanguage)
{
    // Lets lists report their caption and their current item together.
    ComboBoxAccessible::install();
    struct Case {
        int language;
        QString model;
        QString payees;
        QString amount;
    };
    const std::vector<Case> cases = {
        {1, u"Modelo"_s, u"Lista dos favorecidos"_s, u"Valor"_s},
        {2, u"Layout model"_s, u"Payee list"_s, u"Amount"_s},
        {3, u"Modelo"_s, u"Lista de beneficiarios"_s, u"Importe"_s},
        {4, u"Modèle"_s, u"Liste des bénéficiaires"_s, u"Montant"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before open so the window's texts come from this language.
        values.Idioma = c.language;
        open();
        const std::vector<std::pair<QStringView, QString>> named = {
            {lstFavorecido, c.payees},
            {txtValor, c.amount},
            {chkNegrito, u"Fonte em Negrito"_s},
            {chkAno, u"Usar 4 dígitos para o ANO"_s},
            {Check2, u"Ajustar Campos no Cheque  (mover)"_s},
        };
        for (const auto& [name, caption] : named) {
            SCOPED_TRACE(name.toString().toStdString());
            QWidget* widget = control(name);
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), caption);
        }
        // Each entry gives the list, its caption, the item it shows first, an index to choose, and
        // the item then expected.
        expectListsRead(*window, {
                                     {lstCopias, u"Qtd. de cópias:"_s, u"01"_s, 2, u"03"_s},
                                     {cbModelo, c.model, u"Modelo 1"_s, 1, u"Modelo 2"_s},
                                 });
        // Reset so the next language gets a window built afresh.
        window.reset();
    }
}

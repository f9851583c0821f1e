/*
 * Drives the cheque form without a window, calling its event handlers directly: load, activation,
 * payee typing and the payee list, printing, closing and focus. It also tests DocumentHandOff's
 * check of the calculator's display value. The fixture wires one ChequeForm to a temporary
 * settings file and payee file, with fakes for the clock, message boxes, installed printers and
 * print target, and layout models over a DocumentForm built from the cheque table. Tests set
 * fields through form.field, call handlers such as Form_Load, Form_Activate and cmdImprimir_Click,
 * and then inspect fields, stored settings, shown boxes and printed documents. Many cases build a
 * fresh form, models and ChequeForm so that an earlier load leaves no state behind.
 */
#include "documentfixture.h"
#include "documents/chequeform.h"
#include "documents/documenthandoff.h"
#include "documents/layoutmodels.h"
#include "documents/payeelist.h"
#include "platform/appvalues.h"
#include "platform/localappendfile.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace DocumentNames;

namespace
{

// The cheque without a window, on its own settings, payee file, printers and clock
// (12 December 2026), in a Brazilian locale.
class ChequeFormTest : public ::testing::Test
{
protected:
    // The Brazilian locale makes month names come out in Portuguese. Idioma picks the message
    // language: 1 gives the Portuguese box texts checked here, and 2 the English ones in the
    // payee-list test.
    ChequeFormTest()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        values.Idioma = 1;
        printers.installed = {{QStringLiteral("Cheques"), QStringLiteral("usb://cheques")}};
    }
    // Restores the C locale so later tests do not inherit the Brazilian one.
    ~ChequeFormTest() override { QLocale::setDefault(QLocale::c()); }

    void writePayees(const QByteArray& lines)
    {
        QFile file(payeePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }
    QString setting(const QString& section, const char* key) const
    {
        return settings.GetSetting(section, QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    const QString& text(QStringView field) const { return form.field(field).text; }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    AppValues values;
    MessageTable messages{values};
    NumberText numbers{u',', u'.'};
    // A fixed clock keeps the day, month and year fields predictable.
    FakeClock clock{QDate(2026, 12, 12), QTime(10, 0)};
    FakeMessageBoxes boxes;
    QString payeePath = dir.filePath(QStringLiteral("favorecidos.txt"));
    LocalAppendFile payeeFile{payeePath};
    PayeeList payees{payeeFile};
    FakePrinterList printers;
    FakePrintTarget target;
    DocumentForm form{FormTable::cheque()};
    LayoutModels models{form, settings, numbers, clock};
    // Declared last because members are built in declaration order, and the cheque takes
    // references to the form, the models and every service above.
    ChequeForm cheque{form, models, {settings, messages, boxes, numbers, clock, payees, printers, target}};
};

TEST_F(ChequeFormTest, LoadFillsTheFieldsFromTheLastPrintTheClockAndTheFirstModel)
{
    // These stand for the values saved by the last print, which Form_Load is expected to restore.
    settings.SaveSetting(u"Cheque"_qs, u"Cidade"_qs, u"ANÁPOLIS - GO"_qs);
    settings.SaveSetting(u"Cheque"_qs, u"Negrito"_qs, u"1"_qs);
    settings.SaveSetting(u"Cheque"_qs, u"chkAno"_qs, u"1"_qs);
    cheque.Form_Load();
    EXPECT_EQ(text(txtCidade), u"ANÁPOLIS - GO"_qs);
    EXPECT_TRUE(cheque.bold());
    EXPECT_EQ(text(txtDia), u"12"_qs);
    EXPECT_EQ(text(txtMes), u"DEZEMBRO"_qs);
    EXPECT_EQ(text(txtAno), u"2026"_qs) << "the first model asks for four digits";
    // Nine models are offered, and the first is selected.
    EXPECT_EQ(models.names().size(), 9);
    EXPECT_EQ(models.selected(), 0);
    EXPECT_FALSE(form.layoutUnsaved()) << "loading the model leaves nothing to save";
    EXPECT_EQ(cheque.copyIndex(), 0);
    // copyItems lists two-digit counts from 01 to 50, so copy index n means n + 1 copies.
    EXPECT_EQ(ChequeForm::copyItems().first(), u"01"_qs);
    EXPECT_EQ(ChequeForm::copyItems().size(), 50);
    EXPECT_EQ(ChequeForm::copyItems().last(), u"50"_qs);

    // A fresh form loaded after the city and year settings are deleted shows the design's
    // defaults: its own city and a two-digit year.
    DocumentForm fresh{FormTable::cheque()};
    LayoutModels freshModels{fresh, settings, numbers, clock};
    settings.DeleteSetting(u"Cheque"_qs, u"Cidade"_qs);
    settings.DeleteSetting(u"Cheque"_qs, u"chkAno"_qs);
    ChequeForm designed{
        fresh, freshModels, {settings, messages, boxes, numbers, clock, payees, printers, target}};
    designed.Form_Load();
    EXPECT_EQ(fresh.field(txtCidade).text, u"Goiânia - GO"_qs) << "the design city until one is printed";
    EXPECT_EQ(fresh.field(txtAno).text, u"26"_qs);
}

TEST_F(ChequeFormTest, TheLastPayeeComesBackOnlyWhenTheListHoldsFewerThanTwoNames)
{
    struct Case {
        const char* what;
        QByteArray file;
        QString payee;
        int selected;
    };
    const std::vector<Case> cases = {
        {"no payee file", {}, u"MARIA"_qs, -1},
        {"one name", "MARIA SOUZA\r\n", u"MARIA"_qs, 0},
        {"two names", "ALFA\r\nBETA\r\n", QString(), -1},
    };
    // The payee saved by an earlier print. Whether it returns depends on how many names the file
    // holds.
    settings.SaveSetting(u"Cheque"_qs, u"Favorecido"_qs, u"MARIA"_qs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case, so the first case really has no payee file.
        QFile::remove(payeePath);
        if (!c.file.isEmpty())
            writePayees(c.file);
        DocumentForm f{FormTable::cheque()};
        LayoutModels m{f, settings, numbers, clock};
        ChequeForm loaded{f, m, {settings, messages, boxes, numbers, clock, payees, printers, target}};
        loaded.Form_Load();
        EXPECT_EQ(f.field(txtFavorecido).text, c.payee);
        EXPECT_EQ(loaded.payeeSelected(), c.selected);
    }
}

// A prank or a slip in the data folder: a FIFO, a device or an endless file standing as the
// payee list. The cheque comes up at once with the names that can be read, and says why the
// others are missing; a FIFO never takes a name either.
TEST_F(ChequeFormTest, APayeeListThatIsNoPlainFileOrTooLargeIsToldAndNeverWaitedFor)
{
    values.Idioma = 2;
    struct Case {
        const char* what;
        std::function<void()> make;
        QStringList names;
        QString told; // the start of the reason; empty: nothing is told
        // Whether appendOnce can still add a name after the load. It cannot when a FIFO or a
        // device stands under the name.
        bool appends;
    };
    // The file holds 10 bytes of names followed by exactly kMaxBytes of X, so the bound falls
    // inside the long line and only the two whole names before it are kept.
    const QByteArray longLine(PayeeList::kMaxBytes, 'X');
    const std::vector<Case> cases = {
        {"a FIFO",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(payeePath).constData(), 0600), 0); },
         {},
         u"It is not a plain file"_qs,
         false},
        {"a link to an endless device",
         [&] { ASSERT_TRUE(QFile::link(u"/dev/zero"_qs, payeePath)); },
         {},
         u"It is not a plain file"_qs,
         false},
        {"names, then one line past the bound",
         [&] { writePayees("ALFA\nBETA\n" + longLine + "\nGAMA\n"); },
         {u"ALFA"_qs, u"BETA"_qs},
         u"It holds more than 1 MiB: only that first part was read."_qs,
         true},
        // Nothing before the bound is a whole name: no "first part" was read.
        {"one line far past the bound",
         [&] { writePayees(QByteArray(3 * PayeeList::kMaxBytes, 'X') + "\nALFA\n"); },
         {},
         u"Its first line is longer than 1 MiB, far longer than a line of such a file, so nothing was read."_qs,
         true},
        {"names within the bound", [&] { writePayees("ALFA\nBETA\n"); }, {u"ALFA"_qs, u"BETA"_qs}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // QFile::remove also removes a FIFO or a link, so each case makes its own kind of file
        // under a free name.
        QFile::remove(payeePath);
        c.make();
        boxes.shown.clear();
        DocumentForm f{FormTable::cheque()};
        LayoutModels m{f, settings, numbers, clock};
        ChequeForm loaded{f, m, {settings, messages, boxes, numbers, clock, payees, printers, target}};
        loaded.Form_Load();
        EXPECT_EQ(payees.entries(), c.names);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(boxes.shown.size(), 1);
            // The reason names the file, with the platform's separators.
            EXPECT_TRUE(boxes.shown[0].text.contains(QDir::toNativeSeparators(payeePath)));
            EXPECT_TRUE(boxes.shown[0].text.contains(c.told)) << boxes.shown[0].text.toStdString();
        }
        EXPECT_EQ(payees.appendOnce(u"DELTA"_qs).written, c.appends);
    }
}

TEST_F(ChequeFormTest, TheFirstActivationSplitsTheWordsAndLaterOnesKeepTheUsersEdits)
{
    cheque.Form_Load();
    const QString words = u"(UM MILHÃO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E "
                          u"OITENTA E NOVE CENTAVOS)"_qs;
    // The value appears at once; the words wait for the first activation.
    cheque.handOff({u"***1.234.567,89 "_qs, words});
    EXPECT_EQ(text(txtValor), u"***1.234.567,89 "_qs);
    EXPECT_TRUE(text(txtExtenso1).isEmpty()) << "nothing is split before the form is active";

    // The first activation returns true and splits the words into the two lines given by
    // ChequeText::splitWords.
    ASSERT_TRUE(cheque.Form_Activate());
    const ChequeText::WordLines lines = ChequeText::splitWords(words);
    EXPECT_EQ(text(txtExtenso1), lines.line1);
    EXPECT_EQ(text(txtExtenso2), lines.line2);
    EXPECT_TRUE(text(txtExtenso1)
                    .startsWith(u"(UM MILHÃO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E "_qs));

    form.field(txtExtenso1).text = u"(UM MILHÃO E POUCO)"_qs;
    form.field(txtExtenso2).text = QString();
    // A later activation returns false and leaves the user's edits in both lines.
    EXPECT_FALSE(cheque.Form_Activate());
    EXPECT_EQ(text(txtExtenso1), u"(UM MILHÃO E POUCO)"_qs);
    EXPECT_TRUE(text(txtExtenso2).isEmpty());
}

TEST_F(ChequeFormTest, ThePayeeListFollowsTypingAndCopiesOnlyWhileItHasTheFocus)
{
    // The list order is the file order: ALFABETO 0, ALFA 1, BETA 2, BETANIA 3, and the lower-case
    // entry 4.
    writePayees("ALFABETO\r\nALFA\r\nBETA\r\nBETANIA\r\nbeta minúscula\r\n");
    cheque.Form_Load();
    ASSERT_EQ(cheque.payeeEntries().size(), 5);

    // Typing selects the first entry that begins with the typed text in capitals (entries as
    // stored), and the field keeps what was typed.
    struct Typed {
        QString text;
        int selected;
    };
    // "be" is searched as BE and first matches BETA at 2, and "BETAN" matches 3. The empty text
    // matches entry 0. "beta m" becomes BETA M, which does not match the lower-case entry as
    // stored, so the result is -1.
    for (const Typed& t : std::vector<Typed>{
             {u"be"_qs, 2}, {u"BETAN"_qs, 3}, {u"x"_qs, -1}, {u""_qs, 0}, {u"beta m"_qs, -1}}) {
        SCOPED_TRACE(t.text.toStdString());
        cheque.setPayee(t.text);
        EXPECT_EQ(cheque.payeeSelected(), t.selected);
        EXPECT_EQ(text(txtFavorecido), t.text);
    }

    // A key in the field shows the list; Up and Down move into it.
    EXPECT_FALSE(cheque.payeeListVisible());
    // A letter is not consumed (false) but makes the list visible. The Down key is consumed.
    EXPECT_FALSE(cheque.txtFavorecido_KeyDown('A'));
    EXPECT_TRUE(cheque.payeeListVisible());
    EXPECT_TRUE(cheque.txtFavorecido_KeyDown(ChequeForm::kKeyDown));

    // A click without the focus copies nothing; with it, the entry becomes the payee.
    cheque.setPayee(u"be"_qs);
    // Without the focus, the click only moves the selection, to 3; the field keeps "be".
    cheque.lstFavorecido_Click(3);
    EXPECT_EQ(text(txtFavorecido), u"be"_qs);
    // Gaining the focus copies the entry that the earlier click selected.
    cheque.lstFavorecido_GotFocus();
    EXPECT_EQ(text(txtFavorecido), u"BETANIA"_qs) << "the focus copies the selected entry";
    cheque.lstFavorecido_Click(2);
    EXPECT_EQ(text(txtFavorecido), u"BETA"_qs);
    // An entry that begins an earlier one cannot be chosen: the search goes to the earlier one.
    cheque.lstFavorecido_Click(1);
    // Clicking ALFA copies it, and searching for ALFA finds ALFABETO at 0 first, so ALFABETO is
    // what the field and the selection end up with.
    EXPECT_EQ(text(txtFavorecido), u"ALFABETO"_qs);
    EXPECT_EQ(cheque.payeeSelected(), 0);
    // Once the list has lost the focus, typing leaves the field as typed.
    cheque.lstFavorecido_LostFocus();
    cheque.setPayee(u"al"_qs);
    EXPECT_EQ(text(txtFavorecido), u"al"_qs);

    // The city's focus hides the list again.
    cheque.txtCidade_GotFocus();
    EXPECT_FALSE(cheque.payeeListVisible());

    // Delete in the list deletes nothing: it says where the file is.
    cheque.lstFavorecido_KeyDown(ChequeForm::kKeyDelete);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.front().text.endsWith(u"disponível no seguinte local:\r\n\r\n"_qs + payeePath));
    EXPECT_EQ(boxes.shown.front().icon, MessageBoxes::Icon::Information);
    // The five entries are all still there after Delete.
    EXPECT_EQ(payees.entries().size(), 5);
}

TEST_F(ChequeFormTest, PrintingSendsEveryCopyWithTheFieldsInCapitalsUnmarkedAndInTheChosenFont)
{
    cheque.Form_Load();
    cheque.handOff({u"***10,00 "_qs, u"(DEZ REAIS)"_qs});
    cheque.Form_Activate();
    cheque.setPayee(u"maria souza"_qs);
    form.field(txtCidade).text = u"goiânia - go"_qs;
    // A selection mark is set on the value field to show that printing clears it.
    form.field(txtValor).selected = true;
    cheque.chkNegrito_Click(true);
    // Index 2 stands for "03", so three pages are expected.
    cheque.setCopyIndex(2);

    ASSERT_TRUE(cheque.cmdImprimir_Click());
    EXPECT_EQ(text(txtFavorecido), u"MARIA SOUZA"_qs);
    EXPECT_EQ(text(txtCidade), u"GOIÂNIA - GO"_qs);
    EXPECT_FALSE(form.field(txtValor).selected) << "the marks are cleared before printing";
    EXPECT_EQ(setting(u"Cheque"_qs, "Negrito"), u"1"_qs);
    // The printed payee, in capitals, is added to the list.
    EXPECT_EQ(payees.entries(), QStringList{u"MARIA SOUZA"_qs});

    ASSERT_EQ(target.documents.size(), 1u);
    const auto& parts = target.documents.front().parts();
    ASSERT_EQ(parts.size(), 3u) << "one page per copy";
    const auto& page = std::get<PrintDocument::Page>(parts.front());
    bool sawValue = false;
    for (const PrintDocument::Text& t : page.texts) {
        if (t.text == u"***10,00 "_qs) {
            sawValue = true;
            EXPECT_TRUE(t.font.bold());
            EXPECT_EQ(t.font.family(), u"Courier New"_qs);
        }
    }
    EXPECT_TRUE(sawValue);
    // Bold applies to the printed fields, but the reserve field keeps its own font.
    EXPECT_FALSE(cheque.fieldFont(txtReserva).bold()) << "the reserve field keeps its font";
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.front().text, u"Enviado para impressora"_qs);

    // A printer that fails is said so, titled with the form.
    target.result = {false, u"The printer could not start a page."_qs};
    boxes.shown.clear();
    EXPECT_FALSE(cheque.cmdImprimir_Click());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(
        boxes.shown.front().text.startsWith(u"A impressora não está respondendo ou não está instalada"_qs));
    EXPECT_EQ(boxes.shown.front().icon, MessageBoxes::Icon::Critical);
    EXPECT_EQ(boxes.shown.front().title, ChequeForm::kCaption);
}

TEST_F(ChequeFormTest, UnloadStoresTheSizeAndAsksOnceAboutAnUnsavedLayout)
{
    struct Case {
        const char* what;
        bool changed;
        MessageBoxes::Answer answer;
        bool asked;
        QString savedName;
    };
    const std::vector<Case> cases = {
        {"nothing changed", false, MessageBoxes::Answer::Yes, false, u"<none>"_qs},
        {"changed, No", true, MessageBoxes::Answer::No, true, u"<none>"_qs},
        {"changed, Yes", true, MessageBoxes::Answer::Yes, true, u"ITAÚ"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deleted before each case, so a bank name appears in the settings only when the answer is
        // Yes.
        settings.DeleteSetting(u"Cheque"_qs, u"Banco"_qs);
        boxes.shown.clear();
        DocumentForm f{FormTable::cheque()};
        LayoutModels m{f, settings, numbers, clock};
        ChequeForm closing{f, m, {settings, messages, boxes, numbers, clock, payees, printers, target}};
        closing.Form_Load();
        f.setLayoutUnsaved(c.changed);
        // The fake box gives the case's answer to the question and the lower-case name to the
        // input that follows; the name is stored in capitals.
        boxes.answers = {c.answer};
        boxes.inputs = {u"itaú"_qs};

        // The first unload returns true and stores the size as given. A second call returns false
        // and asks nothing more.
        ASSERT_TRUE(closing.session().Form_Unload(QSize(10500, 4500)));
        EXPECT_FALSE(closing.session().Form_Unload(QSize(10500, 4500))) << "a second close does nothing";
        EXPECT_EQ(setting(u"Cheque"_qs, "Width"), u"10500"_qs);
        EXPECT_EQ(setting(u"Cheque"_qs, "Height"), u"4500"_qs);
        // Only the save question uses YesNoDefaultNo, so counting those boxes counts the
        // questions.
        const qsizetype questions = std::count_if(boxes.shown.begin(), boxes.shown.end(), [](const auto& s) {
            return s.buttons == MessageBoxes::Buttons::YesNoDefaultNo;
        });
        EXPECT_EQ(questions, c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(boxes.shown.front().text, u"Deseja salvar as alterações feitas em \"MODELO 1\" ?"_qs);
            EXPECT_EQ(boxes.shown.front().icon, MessageBoxes::Icon::Question);
            EXPECT_EQ(boxes.shown.front().title, ChequeForm::kCaption);
        }
        EXPECT_EQ(setting(u"Cheque"_qs, "Banco"), c.savedName);
    }
}

TEST_F(ChequeFormTest, LosingTheFocusClosesTheFormOnlyWhenNoBoxOfItsOwnTookIt)
{
    cheque.Form_Load();
    DocumentSession& session = cheque.session();
    // Losing the focus is ignored until the form has been active once.
    EXPECT_FALSE(session.Form_Deactivate()) << "not before the form was first active";
    cheque.Form_Activate();
    // After activation, losing the focus closes the form.
    EXPECT_TRUE(session.Form_Deactivate());
    {
        const DocumentSession::OwnDialog box(session);
        EXPECT_FALSE(session.Form_Deactivate());
        // whileShown runs while the help box is up, so deactivation is checked from inside it.
        boxes.whileShown = [&] { EXPECT_FALSE(session.Form_Deactivate()) << "inside the help box"; };
        session.cmdHelp_Click();
        boxes.whileShown = nullptr;
        EXPECT_FALSE(session.Form_Deactivate());
    }
    EXPECT_TRUE(session.Form_Deactivate());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown.front().text.startsWith(u"DICAS:"_qs));
    EXPECT_EQ(boxes.shown.front().title, ChequeForm::kCaption);

    form.setLayoutUnsaved(true);
    // The close question is a box of the form's own as well, and once closing has begun, losing
    // the focus does nothing.
    boxes.whileShown = [&] { EXPECT_FALSE(session.Form_Deactivate()) << "inside the close question"; };
    session.Form_Unload(QSize(100, 100));
    EXPECT_FALSE(session.Form_Deactivate()) << "once closing";
}

TEST_F(ChequeFormTest, KeysTypedAnywhereReachTheFormFirst)
{
    struct Case {
        int key;
        DocumentSession::KeyAction action;
    };
    // Enter (13) moves to the next control, Escape (27) unloads, and other keys do nothing.
    for (const Case& c : std::vector<Case>{{13, DocumentSession::KeyAction::NextControl},
                                           {27, DocumentSession::KeyAction::Unload},
                                           {'a', DocumentSession::KeyAction::None}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(DocumentSession::Form_KeyPress(c.key), c.action);
    }
    EXPECT_TRUE(DocumentSession::showsHelp(112));
    EXPECT_FALSE(DocumentSession::showsHelp(113));
}

TEST_F(ChequeFormTest, TheStoredSizeComesBackAndNonsenseFallsBackToTheCurrentOne)
{
    DocumentSession& session = cheque.session();
    const QSize current(10500, 4500);
    // With nothing stored, the current size comes back.
    EXPECT_EQ(session.storedSizeTwips(current), current);
    settings.SaveSetting(u"Cheque"_qs, u"Width"_qs, u"12000"_qs);
    settings.SaveSetting(u"Cheque"_qs, u"Height"_qs, u"-3"_qs);
    // Each dimension is judged on its own: the stored width of 12000 is taken, and the height of
    // -3 falls back to the current 4500.
    EXPECT_EQ(session.storedSizeTwips(current), QSize(12000, 4500));
}

TEST(DocumentHandOff, TheDisplayValueIsCheckedAndPutIntoWords)
{
    AppValues values;
    values.Idioma = 1;
    MessageTable messages{values};
    NumberText numbers{u',', u'.'};
    struct Case {
        const char* display;
        DocumentHandOff::Document document;
        QString words;
        std::optional<QString> valor;
        bool refused;
    };
    // Zero, negative values and values of 1.000.000.000.000,00 or more are refused with one box.
    // Both ends of the range are accepted. A cheque value gets *** and a trailing space; a
    // promissory note gets two decimals and no trailing space. Empty words refuse without a box.
    const std::vector<Case> cases = {
        {"0,00", DocumentHandOff::Document::Cheque, u"ZERO"_qs, std::nullopt, true},
        {"-5,00", DocumentHandOff::Document::Cheque, u"X"_qs, std::nullopt, true},
        {"1.000.000.000.000,00", DocumentHandOff::Document::Cheque, u"X"_qs, std::nullopt, true},
        {"0,01", DocumentHandOff::Document::Cheque, u"UM CENTAVO"_qs, u"***0,01 "_qs, false},
        {"999.999.999.999,99", DocumentHandOff::Document::Cheque, u"MUITO"_qs, u"***999.999.999.999,99 "_qs,
         false},
        {"1.234,5", DocumentHandOff::Document::PromissoryNote, u"MIL"_qs, u"***1.234,50"_qs, false},
        {"12,00", DocumentHandOff::Document::Cheque, QString(), std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        FakeMessageBoxes boxes;
        const auto handOff = DocumentHandOff::fromDisplay(
            c.document, QString::fromUtf8(c.display), [&](double) { return c.words; }, numbers, messages,
            boxes);
        EXPECT_EQ(handOff.has_value(), c.valor.has_value());
        if (handOff) {
            EXPECT_EQ(handOff->txtValor, *c.valor);
            // Tag holds the words in parentheses.
            EXPECT_EQ(handOff->Tag, u'(' + c.words + u')');
        }
        ASSERT_EQ(boxes.shown.size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(
                boxes.shown.front().text,
                u"Digite o valor na calculadora para depois imprimir!\r\n\r\nInforme valores entre 0,01 e "
                u"999.999.999.999,99"_qs);
            // Each refusal shows exactly one exclamation box with the allowed range.
            EXPECT_EQ(boxes.shown.front().icon, MessageBoxes::Icon::Exclamation);
        }
    }
}

} // namespace

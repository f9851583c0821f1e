/*
 * Tests the promissory note and the step that opens it, over a fixture whose settings file and
 * application folder sit in a temporary folder, with fakes that record message boxes and printed
 * documents. open() rebuilds the form at the note table's design places, builds a note over the
 * fixture's shared services, then runs Form_Load and Form_Activate. Each test can therefore reopen
 * a note and see what a print or an unload left in the settings. The tests cover the note number,
 * the due date in figures or words, the split of the amount in words over two lines, what printing
 * stores and sends, the background picture's lookup and how the opening step checks the amount and
 * asks for the date.
 */
#include "core/amountinwords.h"
#include "documentfixture.h"
#include "documents/backgroundpicture.h"
#include "documents/promissorynote.h"
#include "documents/promissorynoteopening.h"
#include "fillerlines.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/printerlist.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using namespace DocumentNames;

// A printer list with the single printer "Notas"; the printing test names it in the ImpDispo
// setting and expects the document to go there.
class NotePrinters : public PrinterList
{
public:
    std::vector<Printer> printers() const override
    {
        return {{QStringLiteral("Notas"), QStringLiteral("lp0")}};
    }
};

// What follows the due date in words on its line, after one blank.
const QString kNoteFiller = QStringLiteral("* * * * * * * * * * * * * * * * * * * * * * *");
// The leading blank is part of the caption passed to print, but the printed document's title is
// expected without it.
const QString kCaption = QStringLiteral(" Imprimir Nota Promissória");

// A note over its own settings file, Portuguese messages and Brazilian words and month names.
class PromissoryNoteTest : public ::testing::Test
{
protected:
    PromissoryNoteTest()
    {
        values.Idioma = 1;
        values.IdLingua = 0x0416;
        values.FormatoData = QStringLiteral("dd/mm/yyyy");
        // The trailing slash matters: the help text is expected to end with exactly this path.
        values.CaminhoApp = dir.path() + QLatin1Char('/');
    }

    // A fresh note as the hand-off opens it: a new form, the first model's places, the load.
    PromissoryNote& open(QDate due, const QString& tag = QStringLiteral("(CEM REAIS)"))
    {
        // The old note is destroyed before the form it was constructed with is replaced.
        note.reset();
        form = std::make_unique<DocumentForm>(FormTable::promissoria());
        // Copies left, top and width of every field from the table's design; heights stay as the
        // new form has them.
        for (int i = 0; i < form->fieldCount(); ++i) {
            const FormTable::Field& design = form->table().fields[size_t(i)];
            form->field(i).left = design.left;
            form->field(i).top = design.top;
            form->field(i).width = design.width;
        }
        note = std::make_unique<PromissoryNote>(
            *form, PromissoryNote::Services{*settings, messages, boxes, numbers, words, printers, target,
                                            QLocale(QLocale::Portuguese, QLocale::Brazil)});
        // The load takes the due date, the amount as shown with its asterisks and the amount in
        // words, and it must come before the activation.
        note->Form_Load({due, QStringLiteral("***100,00"), tag});
        note->Form_Activate();
        return *note;
    }
    // The current text of one field of the form, looked up by its name.
    QString text(QStringView field) const { return form->field(field).text; }
    QString stored(const char16_t* key) const
    {
        return settings->GetSetting(QStringLiteral("Promissoria"), QString::fromUtf16(key),
                                    QStringLiteral("<none>"));
    }

    QTemporaryDir dir;
    // Members are built in declaration order, so dir must come first for its path to exist here.
    // The pointer lets a test swap in a store at another path before calling open().
    std::unique_ptr<SettingsStore> settings =
        std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("QVL.ini")));
    AppValues values;
    MessageTable messages{values};
    RecordingBoxes boxes;
    NumberText numbers{QLatin1Char(','), QLatin1Char('.')};
    // Built from values, numbers and boxes, which are declared above it and so are built first.
    AmountInWords words{values, numbers, boxes};
    NotePrinters printers;
    FakePrintTarget target;
    std::unique_ptr<DocumentForm> form;
    std::unique_ptr<PromissoryNote> note;
};

// Checks how the number of the next note is worked out, first from the last printed number alone,
// then through open and print.
TEST_F(PromissoryNoteTest, TheNumberFollowsTheLastPrintedNote)
{
    struct Case {
        const char* saved;
        const char* next;
    };
    // Digits are incremented and zero-padded to five, so "00123" gives "00124", and "99999" grows
    // to "100000". A number with other characters, such as "NP-7", and an empty one come back
    // unchanged.
    const std::vector<Case> cases = {
        {"0", "00001"}, {"00123", "00124"}, {"99999", "100000"}, {"NP-7", "NP-7"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(PromissoryNote::nextNumber(QString::fromLatin1(c.saved), numbers),
                  QString::fromLatin1(c.next));
    }

    // First note ever; closed unprinted, the next shows the same number; printed, the one after.
    EXPECT_EQ(open(QDate(2024, 3, 15)).dueDate(), QDate(2024, 3, 15));
    // With no number stored yet, the first note shows 00001.
    EXPECT_EQ(text(txtNumero), QStringLiteral("00001"));
    // Closing without printing stores nothing, so reopening shows 00001 again.
    open(QDate(2024, 3, 15));
    EXPECT_EQ(text(txtNumero), QStringLiteral("00001"));
    ASSERT_TRUE(note->print(1, {}, kCaption));
    // The stored number is the one just printed, not the next one; the next open adds one to it.
    EXPECT_EQ(stored(u"Numero"), QStringLiteral("00001"));
    open(QDate(2024, 4, 15));
    EXPECT_EQ(text(txtNumero), QStringLiteral("00002"));
}

// A number that cannot be written to the settings does not fail the print, but the user is warned
// after the usual box.
TEST_F(PromissoryNoteTest, ANumberThatCannotBeSavedIsReportedAfterPrinting)
{
    // The settings folder is a file: nothing can be written there.
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // A plain file, not a folder, so the settings path below can never be created.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    settings = std::make_unique<SettingsStore>(blocked + QStringLiteral("/QVL.ini"));

    open(QDate(2024, 3, 15));
    // Two copies still make one document, and print reports success because the printer took it.
    EXPECT_TRUE(note->print(2, {}, kCaption));
    EXPECT_EQ(target.documents.size(), 1u);
    // The first box confirms the print. The second names the note number and the settings path,
    // and says that the next note would repeat the same number.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Enviado para impressora"));
    const RecordingBoxes::Shown& warning = boxes.shown[1];
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("A promissória número 00001 foi impressa")))
        << warning.text.toStdString();
    EXPECT_TRUE(warning.text.contains(blocked)) << warning.text.toStdString();
    EXPECT_TRUE(warning.text.contains(QStringLiteral("mesmo número"))) << warning.text.toStdString();
    EXPECT_EQ(warning.icon, MessageBoxes::Icon::Critical);
    EXPECT_EQ(warning.title, kCaption);

    // A note that did not print tells only that.
    boxes.shown.clear();
    // A target failure with an English reason.
    target.result = {false, QStringLiteral("No default printer is set up.")};
    open(QDate(2024, 3, 15));
    EXPECT_FALSE(note->print(1, {}, kCaption));
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The single box puts the printer-not-answering text first, then the reason in Portuguese
    // after a blank line; no warning about the number follows, since nothing was printed.
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("A impressora não está respondendo")));
    EXPECT_TRUE(
        boxes.shown[0].text.endsWith(QStringLiteral("\n\nNenhuma impressora padrão está configurada.")))
        << "the reason in the window's language";
}

// Checks the day, month and year fields and the line with the due date in words.
TEST_F(PromissoryNoteTest, TheDueDateShowsInFiguresOrWordsAndAlwaysInWordsOnItsLine)
{
    struct Case {
        const char* what;
        const char16_t* tipoMes; // nullptr: nothing stored
        QDate due;
        const char16_t* dia;
        const char16_t* mes;
        const char16_t* ano;
        const char16_t* aosDias;
    };
    // TipoMês "2" gives figures: a two-digit month and a two-digit year, as in 12 and 25 for
    // December 2025. Nothing stored, "3", "7" or any other value gives the month name and the
    // four-digit year. The day always has two digits. The line in words uses "PRIMEIRO DIA" for
    // day 1 and "N DIAS" for any other day.
    const std::vector<Case> cases = {
        {"first of the month, nothing stored", nullptr, QDate(2024, 3, 1), u"01", u"março", u"2024",
         u"PRIMEIRO DIA DO MÊS DE MARÇO DO ANO DE DOIS MIL E VINTE E QUATRO "},
        {"the second, style 3", u"3", QDate(2024, 3, 2), u"02", u"março", u"2024",
         u"DOIS DIAS DO MÊS DE MARÇO DO ANO DE DOIS MIL E VINTE E QUATRO "},
        {"the fifteenth in figures", u"2", QDate(2025, 12, 15), u"15", u"12", u"25",
         u"QUINZE DIAS DO MÊS DE DEZEMBRO DO ANO DE DOIS MIL E VINTE E CINCO "},
        {"any other style is words", u"7", QDate(2030, 1, 31), u"31", u"janeiro", u"2030",
         u"TRINTA E UM DIAS DO MÊS DE JANEIRO DO ANO DE DOIS MIL E TRINTA "},
        {"a year of the last century in figures", u"2", QDate(1999, 6, 1), u"01", u"06", u"99",
         u"PRIMEIRO DIA DO MÊS DE JUNHO DO ANO DE UM MIL E NOVECENTOS E NOVENTA E NOVE "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The style is read when the note opens, so it must be stored or deleted before open().
        if (c.tipoMes)
            settings->SaveSetting(QStringLiteral("Promissoria"), QStringLiteral("TipoMês"),
                                  QString::fromUtf16(c.tipoMes));
        else
            settings->DeleteSetting(QStringLiteral("Promissoria"), QStringLiteral("TipoMês"));
        open(c.due);
        EXPECT_EQ(text(txtDia), QString::fromUtf16(c.dia));
        EXPECT_EQ(text(txtMes), QString::fromUtf16(c.mes));
        EXPECT_EQ(text(txtAno), QString::fromUtf16(c.ano));
        EXPECT_EQ(text(txtAosDias), QString::fromUtf16(c.aosDias) + kNoteFiller);
    }
    // No box was shown for any of the date styles.
    EXPECT_TRUE(boxes.shown.empty());
}

// Checks that toggling the due date swaps figures and words, and that the unload stores the chosen
// style and window size.
TEST_F(PromissoryNoteTest, TheToggleSwitchesFiguresAndWordsWithTheirWidthsAndTheUnloadKeepsTheStyle)
{
    settings->SaveSetting(QStringLiteral("Promissoria"), QStringLiteral("TipoMês"), QStringLiteral("2"));
    open(QDate(2024, 3, 9));
    const QString inWords = text(txtAosDias);
    form->field(txtDia).width = 31;
    ASSERT_TRUE(note->numericMonth());

    // From figures to words: the month field widens to 105 and the year field to 53. The layout is
    // marked unsaved, and the day and the line in words stay as they were.
    note->toggleDueDate();
    EXPECT_EQ(text(txtMes), QStringLiteral("março"));
    EXPECT_EQ(text(txtAno), QStringLiteral("2024"));
    EXPECT_EQ(form->field(txtMes).width, 105.0f);
    EXPECT_EQ(form->field(txtAno).width, 53.0f);
    EXPECT_TRUE(form->layoutUnsaved());
    EXPECT_EQ(text(txtDia), QStringLiteral("09"));
    EXPECT_EQ(text(txtAosDias), inWords);
    // Words are stored as style "5", and the size's width and height are stored as Width and
    // Height.
    note->storeOnUnload(QSize(11700, 6900));
    EXPECT_EQ(stored(u"TipoMês"), QStringLiteral("5"));
    EXPECT_EQ(stored(u"Width"), QStringLiteral("11700"));
    EXPECT_EQ(stored(u"Height"), QStringLiteral("6900"));

    // Cleared so that the second toggle is seen to set the unsaved flag again.
    form->setLayoutUnsaved(false);
    // Back to figures, "03" and "24", and both widths return to 31.
    note->toggleDueDate();
    EXPECT_EQ(text(txtMes), QStringLiteral("03"));
    EXPECT_EQ(text(txtAno), QStringLiteral("24"));
    EXPECT_EQ(form->field(txtMes).width, 31.0f);
    EXPECT_EQ(form->field(txtAno).width, 31.0f);
    EXPECT_TRUE(form->layoutUnsaved());
    note->storeOnUnload(QSize(11700, 6900));
    EXPECT_EQ(stored(u"TipoMês"), QStringLiteral("2"));
    // The stored "2" brings the next note back in figures.
    open(QDate(2024, 3, 9));
    EXPECT_TRUE(note->numericMonth());
}

// Checks how the amount in words is split over its two lines.
TEST_F(PromissoryNoteTest, TheWordsBreakAfterTheLastBlankWithinSixtyThreeCharacters)
{
    struct Case {
        const char* what;
        QString tag;
        QString line1;
        QString line2;
    };
    // 60 characters: a word then crosses the limit.
    const QString start = QStringLiteral("(UM MILHÃO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESS");
    const std::vector<Case> cases = {
        {"short words", QStringLiteral("(CEM REAIS)"), QStringLiteral("(CEM REAIS)") + kFillerA, kFillerB},
        {"exactly 63", QString(62, u'A') + u')', QString(62, u'A') + u')' + kFillerA, kFillerB},
        {"a word across the limit", start + QStringLiteral("ENTA REAIS)"),
         QStringLiteral("(UM MILHÃO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E ") + kFillerA,
         QStringLiteral("SESSENTA REAIS)") + kFillerB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(QDate(2024, 3, 15), c.tag);
        EXPECT_EQ(text(txtExtenso1), c.line1);
        EXPECT_EQ(text(txtExtenso2), c.line2);
    }
}

// Checks what printing stores in the settings and what it sends to the printer for each copy.
TEST_F(PromissoryNoteTest, PrintingStoresTheEntriesAndSendsEachCopyWithTheBackground)
{
    settings->SaveSetting(QStringLiteral("Configura"), QStringLiteral("ImpDispo"), QStringLiteral("Notas"));
    open(QDate(2024, 3, 15));
    // With nothing stored, the place and the "pagarei" text come from defaults.
    EXPECT_EQ(text(txtCidade), QStringLiteral("GOIÂNIA - GO"));
    EXPECT_EQ(text(txtPagarei), QStringLiteral("pagarei"));
    form->field(txtCredor).text = QStringLiteral("Maria Souza");
    form->field(txtCredor2).text = QStringLiteral("cpf 123");
    form->field(txtEndereco).text = QStringLiteral("rua das flores, 10");
    // A field marked for moving, to check that printing clears the mark.
    form->field(txtEmitente).selected = true;
    note->setChkNegrito(1);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);

    // Three copies with a 40 by 30 picture.
    ASSERT_TRUE(note->print(3, picture, kCaption));
    // Creditor and address are stored in upper case, while Credor2 and Pagarei are stored as
    // typed.
    EXPECT_EQ(stored(u"Credor"), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(stored(u"Credor2"), QStringLiteral("cpf 123"));
    EXPECT_EQ(stored(u"Endereço"), QStringLiteral("RUA DAS FLORES, 10"));
    EXPECT_EQ(stored(u"Pagarei"), QStringLiteral("pagarei"));
    EXPECT_EQ(stored(u"Negrito"), QStringLiteral("1"));
    EXPECT_FALSE(form->field(txtEmitente).selected);

    ASSERT_EQ(target.documents.size(), 1u);
    EXPECT_EQ(target.printers, QStringList{QStringLiteral("Notas")});
    EXPECT_EQ(target.documents[0].title(), QStringLiteral("Imprimir Nota Promissória"));
    const auto& parts = target.documents[0].parts();
    // One page part for each copy.
    ASSERT_EQ(parts.size(), 3u);
    for (const auto& part : parts) {
        const auto* page = std::get_if<PrintDocument::Page>(&part);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->background.size(), QSize(40, 30));
        // Positions are in millimetres, at 96 pixels an inch: the 40-pixel picture spans 40 × 25.4
        // / 96 ≈ 10.58 mm, and the creditor at 162 pixels starts at ≈ 42.86 mm.
        EXPECT_NEAR(page->backgroundArea.width(), 40 * 25.4 / 96, 1e-9);
        const auto credor =
            std::find_if(page->texts.begin(), page->texts.end(),
                         [](const PrintDocument::Text& t) { return t.text == u"MARIA SOUZA"; });
        ASSERT_NE(credor, page->texts.end());
        EXPECT_NEAR(credor->position.x(), 162 * 25.4 / 96, 1e-9);
        EXPECT_TRUE(credor->font.bold());
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Information);

    // The kept texts come back on the next note.
    open(QDate(2024, 4, 15));
    EXPECT_EQ(text(txtCredor), QStringLiteral("MARIA SOUZA"));
    EXPECT_EQ(note->chkNegrito(), 1);
    EXPECT_FALSE(note->fieldFont(txtReserva).bold());
}

// The limit lies between 799 and 800; at 15 twips a pixel, 800 is 12000 twips.
TEST_F(PromissoryNoteTest, OnlyAScreenNarrowerThanTwelveThousandTwipsIsTooSmall)
{
    EXPECT_TRUE(PromissoryNote::screenTooNarrow(799));
    EXPECT_FALSE(PromissoryNote::screenTooNarrow(800));
}

TEST_F(PromissoryNoteTest, TheHelpTellsWhereTheBackgroundPictureGoes)
{
    // The help starts with the tips, has a NOVIDADE section between CRLF pairs and ends with the
    // folder where the picture is to be saved.
    const QString help = PromissoryNote::helpText(messages, values);
    EXPECT_TRUE(help.startsWith(QStringLiteral("DICAS:"))) << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("\r\n\r\nNOVIDADE:\r\n\r\n"))) << help.toStdString();
    EXPECT_TRUE(help.endsWith(values.CaminhoApp)) << help.toStdString();
}

// Checks how the background picture is found by its name, in any mix of cases.
TEST(BackgroundPicture, IsFoundWhateverTheCaseOfItsName)
{
    struct Case {
        const char* what;
        QStringList files;
        QString found; // empty: none
    };
    // Any case of "imagem.bmp" is found. When "IMAGEM.BMP" is present it wins over other
    // spellings, and a different name is never taken.
    const std::vector<Case> cases = {
        {"none", {QStringLiteral("foto.bmp")}, {}},
        {"lower case", {QStringLiteral("imagem.bmp")}, QStringLiteral("imagem.bmp")},
        {"mixed case",
         {QStringLiteral("Imagem.Bmp"), QStringLiteral("outra.bmp")},
         QStringLiteral("Imagem.Bmp")},
        {"the exact name first",
         {QStringLiteral("imagem.bmp"), QStringLiteral("IMAGEM.BMP")},
         QStringLiteral("IMAGEM.BMP")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so files from an earlier case cannot be found.
        QTemporaryDir dir;
        for (const QString& name : c.files) {
            QImage image(8, 6, QImage::Format_RGB32);
            image.fill(Qt::red);
            // Real BMP files, so load() must decode a picture whenever find() names one.
            ASSERT_TRUE(image.save(dir.filePath(name), "BMP"));
        }
        const QString found = BackgroundPicture::find(dir.path());
        EXPECT_EQ(found, c.found.isEmpty() ? QString() : dir.filePath(c.found));
        EXPECT_EQ(BackgroundPicture::load(dir.path()).isNull(), c.found.isEmpty());
    }
    // A missing folder gives an empty path.
    EXPECT_TRUE(BackgroundPicture::find(QStringLiteral("/nonexistent/folder")).isEmpty());
}

// The main window's item: an amount on the display, then a due date, asked until it is one.
class NoteOpeningTest : public PromissoryNoteTest
{
protected:
    // A fixed clock at 15 March 2024, so the proposed due date is fixed too.
    FakeClock clock{QDate(2024, 3, 15), QTime(9, 0)};
    PromissoryNoteOpening opening{{messages, boxes, numbers, words, clock, values}};
};

// Zero, a negative amount, one trillion and text are all refused. Each gives one exclamation box
// with the allowed range, and no date is asked.
TEST_F(NoteOpeningTest, AnAmountOutsideTheLimitsAsksNoDate)
{
    for (const char* display : {"0,00", "-5,00", "1.000.000.000.000,00", "texto"}) {
        SCOPED_TRACE(display);
        boxes.shown.clear();
        EXPECT_FALSE(opening.mnuPromissoria_Click(QString::fromLatin1(display), QStringLiteral("Quorvela")));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Digite o valor na calculadora para depois imprimir!\r\n\r\n"
                                 "Informe valores entre 0,01 e 999.999.999.999,99"));
        EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
        EXPECT_TRUE(boxes.asked.empty());
    }
}

TEST_F(NoteOpeningTest, AWrongDateIsAskedAgainAndAnEmptyOneCancels)
{
    // The answers are used in order: 31 February does not exist, "amanhã" is no date, and "1/4/24"
    // is 1 April 2024.
    boxes.answers = {QStringLiteral("31/02/2024"), QStringLiteral("amanhã"), QStringLiteral("1/4/24")};
    const std::optional<NoteHandOff> handOff =
        opening.mnuPromissoria_Click(QStringLiteral("1.234,56"), QStringLiteral("Quorvela"));
    ASSERT_TRUE(handOff);
    EXPECT_EQ(handOff->Vencimento, QDate(2024, 4, 1));
    // The amount gets the same asterisks as on the display, and the words are wrapped in
    // parentheses in upper case.
    EXPECT_EQ(handOff->txtValor, QStringLiteral("***1.234,56"));
    EXPECT_EQ(handOff->Tag,
              QStringLiteral("(UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS)"));
    ASSERT_EQ(boxes.asked.size(), 3u);
    EXPECT_EQ(boxes.asked[0].prompt, QStringLiteral("Informe a data de vencimento:"));
    EXPECT_EQ(boxes.asked[0].title, QStringLiteral("Quorvela"));
    // The proposed date is 30 days after the clock's date: the 16 days left in March plus 14 give
    // 14 April.
    EXPECT_EQ(boxes.asked[0].defaultText, QStringLiteral("14/04/2024"));
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const RecordingBoxes::Shown& shown : boxes.shown) {
        EXPECT_EQ(shown.text, QStringLiteral("Data informada incorreta"));
        EXPECT_EQ(shown.icon, MessageBoxes::Icon::Critical);
        EXPECT_EQ(shown.title, QStringLiteral("Quorvela"));
    }

    boxes.shown.clear();
    // An empty answer cancels with no box.
    boxes.answers = {QString()};
    EXPECT_FALSE(opening.mnuPromissoria_Click(QStringLiteral("10,00"), QStringLiteral("Quorvela")));
    EXPECT_TRUE(boxes.shown.empty());
}

// Checks how a typed date is read in the user's day and month order.
TEST(NoteOpening, ReadsDatesInTheUsersOrder)
{
    struct Case {
        const char* text;
        const char* order;
        QDate date; // invalid: refused
    };
    // The separators '/', '-' and '.' are accepted, and two-digit years read as 24 → 2024 and 99 →
    // 1999. A year-first date is read in any order setting. 29 February 2023, a missing year,
    // mixed separators, a month of 15 and a three-digit year are all refused.
    const std::vector<Case> cases = {
        {"15/03/2024", "dd/mm/yyyy", QDate(2024, 3, 15)},
        {"03/15/2024", "mm/dd/yyyy", QDate(2024, 3, 15)},
        {"15-3-24", "dd/mm/yyyy", QDate(2024, 3, 15)},
        {"1.4.99", "dd/mm/yyyy", QDate(1999, 4, 1)},
        {"2024-03-15", "mm/dd/yyyy", QDate(2024, 3, 15)},
        {"29/02/2023", "dd/mm/yyyy", QDate()},
        {"15/03", "dd/mm/yyyy", QDate()},
        {"15/03-2024", "dd/mm/yyyy", QDate()},
        {"03/15/2024", "dd/mm/yyyy", QDate()},
        {"15/03/024", "dd/mm/yyyy", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QDate> read =
            PromissoryNoteOpening::readDate(QString::fromLatin1(c.text), QString::fromLatin1(c.order));
        EXPECT_EQ(read.value_or(QDate()), c.date);
    }
}

} // namespace

/*
 * Drives the promissory note window on the offscreen screen and checks what it shows, stores,
 * prints and tells a screen reader. The NoteWindow fixture gives the window a temporary settings
 * file and data folder, recording message boxes, a fixed clock, an empty printer list and a fake
 * print target. open() builds a window from those services and a hand-off of due date, amount and
 * amount in words, then shows it. Within one test every window shares the same settings store, so
 * a second open() reads what the first one saved, such as the next note number, the bold choice or
 * the date style.
 */
#include "controls/comboboxaccessible.h"
#include "controls/xpbuttonaccessible.h"
#include "documents/documentfixture.h"
#include "support/listreading.h"
#include "support/tabwalk.h"

#include "controls/xpbutton.h"
#include "core/amountinwords.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/frmpromissoria.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/printerlist.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace DocumentNames;
using namespace Qt::StringLiterals;

namespace
{

// Hands the window a printer list with no entries.
class NoPrinters : public PrinterList
{
public:
    std::vector<Printer> printers() const override { return {}; }
};

// The note window on the offscreen screen, over its own settings and data folder.
class NoteWindow : public testing::Test
{
protected:
    NoteWindow()
    {
        // Month names such as "março" come from this locale, and the destructor restores the C
        // locale so other tests keep their own formatting.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Language 1 is the case whose captions the language test expects in Portuguese ("Modelo",
        // "Número da promissória").
        values.Idioma = 1;
        values.IdLingua = 0x0416;
        // The window looks for its data files, such as the background picture written by a test,
        // in the test's own folder.
        values.CaminhoApp = dir.path() + QLatin1Char('/');
    }
    ~NoteWindow() override { QLocale::setDefault(QLocale::c()); }

    // By default the note is due on 15 March 2024 and the screen is 1024 wide. The shown flag
    // outlives each window, which lets the screen-size test see whether an earlier window already
    // gave its warning.
    std::unique_ptr<frmPromissoria> open(QDate due = QDate(2024, 3, 15), bool* shown = nullptr,
                                         int screen = 1024)
    {
        auto window = std::make_unique<frmPromissoria>(
            frmPromissoria::Services{
                {settings, messages, boxes, numbers, clock}, values, words, printers, target},
            NoteHandOff{due, QStringLiteral("***250,00"), QStringLiteral("(DUZENTOS E CINQUENTA REAIS)")},
            nullptr, shown);
        // The width is set before show(), so the window checks it when it opens.
        window->setScreenWidthForTest(screen);
        window->show();
        return window;
    }
    // Reads a field's text by its name on the note's drawn surface.
    static QString text(frmPromissoria& window, QStringView field)
    {
        return window.surface()->fieldEdit(field)->text();
    }

    // Members are built in declaration order, so dir must come before settings, which takes its
    // file path, and values before messages and words, which are built over it.
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    AppValues values;
    MessageTable messages{values};
    RecordingBoxes boxes;
    NumberText numbers{QLatin1Char(','), QLatin1Char('.')};
    FakeClock clock{QDate(2024, 3, 1), QTime(9, 0)};
    AmountInWords words{values, numbers, boxes};
    NoPrinters printers;
    FakePrintTarget target;
};

TEST_F(NoteWindow, OpensWithTheHandOffAndItsControls)
{
    // Due on 1 March, so the day reads "01" and the words begin "PRIMEIRO DIA".
    const auto window = open(QDate(2024, 3, 1));
    EXPECT_EQ(window->objectName(), QStringLiteral("frmPromissoria"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Imprimir Nota Promissória"));
    EXPECT_EQ(text(*window, txtValor), QStringLiteral("***250,00"));
    // The settings are new, so numbering starts at "00001".
    EXPECT_EQ(text(*window, txtNumero), QStringLiteral("00001"));
    EXPECT_EQ(text(*window, txtDia), QStringLiteral("01"));
    EXPECT_EQ(text(*window, txtMes), QStringLiteral("março"));
    // Only the start is checked; the year in words follows "ANO DE ".
    EXPECT_TRUE(
        text(*window, txtAosDias).startsWith(QStringLiteral("PRIMEIRO DIA DO MÊS DE MARÇO DO ANO DE ")));
    // The amount in words is padded with "* * *" after the closing bracket.
    EXPECT_TRUE(text(*window, txtExtenso1).startsWith(QStringLiteral("(DUZENTOS E CINQUENTA REAIS)* * *")));
    EXPECT_EQ(text(*window, txtCredor), QStringLiteral("NOME DA EMPRESA/PESSOA CREDORA"));
    EXPECT_EQ(window->surface()->fieldEdit(txtEndereco)->toolTip(), QStringLiteral(" Endereço do Emitente "));
    EXPECT_EQ(window->focusWidget(), window->surface()->fieldEdit(txtNumero));

    struct Control {
        const char16_t* name;
        QString caption;
    };
    // Captions keep their & mnemonic markers, as the widgets hold them.
    const std::vector<Control> controls = {
        {u"chkNegrito", QStringLiteral("Fonte em &Negrito")},
        {u"Check2", QStringLiteral("&Ajustar Campos na Promissória  (mover)")},
        {u"lblCopias", QStringLiteral("Qtd. de &cópias:")},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        QWidget* widget = window->findChild<QWidget*>(QString::fromUtf16(c.name));
        ASSERT_NE(widget, nullptr);
        // Buttons and labels have their caption compared; a widget of any other type only needs to
        // exist.
        if (auto* box = qobject_cast<QAbstractButton*>(widget))
            EXPECT_EQ(box->text(), c.caption);
        else if (auto* label = qobject_cast<QLabel*>(widget))
            EXPECT_EQ(label->text(), c.caption);
    }
    EXPECT_EQ(window->cmdImprimir()->objectName(), QStringLiteral("cmdImprimir"));
    EXPECT_EQ(window->cmdConf()->objectName(), QStringLiteral("cmdConf"));
    // The copies list offers 1 to 50, written with two digits.
    ASSERT_EQ(window->lstCopias()->count(), 50);
    EXPECT_EQ(window->lstCopias()->currentText(), QStringLiteral("01"));
    EXPECT_EQ(window->lstCopias()->itemText(49), QStringLiteral("50"));
    // The data folder holds no picture, so the note has no background.
    EXPECT_TRUE(window->background().isNull());
    EXPECT_TRUE(boxes.shown.empty());
}

// The day and the amount in words run past the width of their lines; Tab through the fields
// leaves each showing its beginning, so the words can be read before the print.
TEST_F(NoteWindow, FieldsLeftByTab_ShowTheirBeginning)
{
    const auto window = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->surface()->fieldEdit(txtValor)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList overlong;
    // The loop runs while focus stays on a note field and stops once Tab moves on to the controls
    // below the note.
    for (auto* left = qobject_cast<DocumentFieldEdit*>(QApplication::focusWidget()); left;
         left = qobject_cast<DocumentFieldEdit*>(QApplication::focusWidget())) {
        SCOPED_TRACE(left->objectName().toStdString());
        // A field whose text is wider than its box is recorded, so the check below proves
        // something for the long ones.
        if (left->fontMetrics().horizontalAdvance(left->text()) > left->width())
            overlong << left->objectName();
        QTest::keyClick(left, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), left);
        // A cursor at 0 after leaving means the box shows the start of its text, not the end.
        EXPECT_EQ(left->cursorPosition(), 0) << "shown from its end: " << left->text().toStdString();
    }
    // These three fields must really overflow, or the cursor check above would say nothing about
    // them.
    for (QStringView name : {txtAosDias, txtExtenso1, txtExtenso2})
        EXPECT_TRUE(overlong.contains(name))
            << "the words were tabbed through: " << name.toString().toStdString();
}

TEST_F(NoteWindow, TheBackgroundPictureIsShownWhateverTheCaseOfItsName)
{
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("Imagem.bmp")), "BMP"));
    const auto window = open();
    // The window shows the picture at its own 120 by 80 size, in the Picture label at the top left
    // corner.
    EXPECT_EQ(window->background().size(), QSize(120, 80));
    auto* shown = window->findChild<QLabel*>(QStringLiteral("Picture"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->geometry(), QRect(0, 0, 120, 80));
}

TEST_F(NoteWindow, TheScreenTooSmallMessageIsShownOnce)
{
    bool shown = false;
    // Both windows share one flag and open on a 640 wide screen, below the 800 the message asks
    // for; the second finds the flag set and stays quiet, so one box is recorded.
    for (int i = 0; i < 2; ++i) {
        const auto window = open(QDate(2024, 3, 15), &shown, 640);
        window->close();
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(
        boxes.shown[0].text.startsWith(QStringLiteral("Mude a resolução de seu monitor para 800x600")));
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral(" Imprimir Nota Promissória"));
}

TEST_F(NoteWindow, ADoubleClickOnTheDateTogglesItsStyleAndClosingAsksToSaveTheLayout)
{
    const auto window = open(QDate(2024, 3, 15));
    DocumentFieldEdit* ano = window->surface()->fieldEdit(txtAno);
    // A double click on the year switches the date to figures: the month becomes "03", the year
    // "24" and the year box shrinks to the day's width.
    QTest::mouseDClick(ano, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(text(*window, txtMes), QStringLiteral("03"));
    EXPECT_EQ(text(*window, txtAno), QStringLiteral("24"));
    EXPECT_EQ(ano->width(), window->surface()->fieldEdit(txtDia)->width());
    // The layout has changed, so saving it becomes possible.
    EXPECT_TRUE(window->surface()->cmdSalvar()->isEnabled());

    // Escape closes the window; since the layout changed, closing asks whether to save "MODELO 1".
    QTest::keyClick(window->surface()->fieldEdit(txtNumero), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Deseja salvar as alterações feitas em \"MODELO 1\" ?"));
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Question);
    // The stored TipoMês and Width show that the layout was saved after the question.
    EXPECT_EQ(settings.GetSetting(QStringLiteral("Promissoria"), QStringLiteral("TipoMês"), {}),
              QStringLiteral("2"));
    EXPECT_FALSE(settings.GetSetting(QStringLiteral("Promissoria"), QStringLiteral("Width"), {}).isEmpty());

    // The next note opens in figures.
    const auto next = open(QDate(2024, 3, 15));
    // The next window reads the stored date style and shows the month in figures.
    EXPECT_EQ(text(*next, txtMes), QStringLiteral("03"));
}

TEST_F(NoteWindow, PrintingSendsTheChosenCopiesAndCloses)
{
    const auto window = open();
    // Index 2 chooses "03", three copies.
    window->lstCopias()->setCurrentIndex(2);
    window->chkNegrito()->click();
    // Bold reaches the amount but not txtReserva.
    EXPECT_TRUE(window->surface()->fieldEdit(txtValor)->font().bold());
    EXPECT_FALSE(window->surface()->fieldEdit(txtReserva)->font().bold());
    window->surface()->fieldEdit(txtCidade)->selectAll();
    // The typed "x" replaces the selected city and is read back as "X".
    QTest::keyClicks(window->surface()->fieldEdit(txtCidade), QStringLiteral("x"));

    QString cityWhileTold;
    // The hook runs while the box is shown and records the city the form shows at that moment.
    boxes.whileShown = [&] { cityWhileTold = window->surface()->fieldEdit(txtCidade)->text(); };
    window->cmdImprimir_Click();
    boxes.whileShown = nullptr;
    EXPECT_EQ(cityWhileTold, QStringLiteral("X"))
        << "while the box speaks of the print the form shows what went on paper";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->lstCopias()->isVisible());
    ASSERT_EQ(target.documents.size(), 1u);
    // Three copies were chosen, and the document sent holds three parts.
    EXPECT_EQ(target.documents[0].parts().size(), 3u);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Enviado para impressora"));
    // The number printed is stored, and the next window opens with the one after it.
    EXPECT_EQ(settings.GetSetting(QStringLiteral("Promissoria"), QStringLiteral("Numero"), {}),
              QStringLiteral("00001"));
    EXPECT_EQ(settings.GetSetting(QStringLiteral("Promissoria"), QStringLiteral("Negrito"), {}),
              QStringLiteral("1"));
    EXPECT_EQ(settings.GetSetting(QStringLiteral("Promissoria"), QStringLiteral("Cidade"), {}),
              QStringLiteral("X"));

    const auto next = open();
    EXPECT_EQ(text(*next, txtNumero), QStringLiteral("00002"));
    EXPECT_TRUE(next->chkNegrito()->isChecked());
}

} // namespace

// Every stop of the note's Tab order has a name a screen reader can say, the fields on the
// picture of the note by what they hold.
TEST_F(NoteWindow, TabOrder_VisitsOnlyNamedControls)
{
    // Lets the XP buttons report a name to the accessibility walk.
    XPButtonAccessible::install();
    const auto window = open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->surface()->fieldEdit(u"txtValor")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const std::vector<TabStop> stops = walkTabOrder(*window);
    EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
    // More than 15 stops means the walk went through the note's fields, not just the buttons.
    EXPECT_GT(stops.size(), 15u) << describeStops(stops);
}

// Tab reads the note as it is laid out: the help button in its top left corner, the fields
// where they stand, top to bottom and left to right (the due date first, at the top), then the
// controls below the note, row by row.
TEST_F(NoteWindow, TabOrder_ReadsTheFieldsWhereTheyStandThenTheControls)
{
    XPButtonAccessible::install();
    const auto window = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The walk starts at the help button, the first stop of the expected order.
    window->surface()->cmdHelp()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList stops;
    for (const TabStop& stop : walkTabOrder(*window))
        stops << stop.objectName;
    const QStringList expected = {
        u"cmdHelp"_s,      u"txtDia"_s,      u"txtMês"_s,      u"txtAno"_s,     u"txtReserva"_s,
        u"txtNumero"_s,    u"txtValor"_s,    u"txtAosDias"_s,  u"txtPagarei"_s, u"txtCredor"_s,
        u"txtCredor2"_s,   u"txtExtenso1"_s, u"txtExtenso2"_s, u"txtCidade"_s,  u"txtEmitente"_s,
        u"txtEmitente2"_s, u"txtEndereço"_s, u"Check2"_s,      u"chkNegrito"_s, u"lstCopias"_s,
        u"cbModelo"_s,     u"cmdConf"_s,     u"cmdImprimir"_s,
    };
    // Both orders are joined into one string, so a failure prints the whole order at once.
    EXPECT_EQ(stops.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

// Every box is named as a screen reader says it: by the caption beside it, or what the window
// says of it in the chosen language. Every list tells both its caption and the item it shows
// ("01", "Modelo 1"), and the item it tells follows a new choice.
TEST_F(NoteWindow, EveryBoxIsNamedAndEveryListTellsItsCaptionAndItemInTheChosenLanguage)
{
    // Lets each list report its caption and the item it shows.
    ComboBoxAccessible::install();
    struct Case {
        int language;
        QString model;
        QString number;
    };
    const std::vector<Case> cases = {
        {1, u"Modelo"_s, u"Número da promissória"_s},
        {2, u"Layout model"_s, u"Note number"_s},
        {3, u"Modelo"_s, u"Número del pagaré"_s},
        {4, u"Modèle"_s, u"Numéro du billet"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each case opens a window in another language; the number and model captions follow it,
        // while the bold and adjust captions stay in Portuguese.
        values.Idioma = c.language;
        const auto window = open();
        // Accessible names carry no & marker, unlike the captions checked when the window opens.
        const std::vector<std::pair<QStringView, QString>> named = {
            {txtNumero, c.number},
            {chkNegrito, u"Fonte em Negrito"_s},
            {Check2, u"Ajustar Campos na Promissória  (mover)"_s},
        };
        for (const auto& [name, caption] : named) {
            SCOPED_TRACE(name.toString().toStdString());
            QWidget* widget = window->findChild<QWidget*>(name.toString());
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), caption);
        }
        // Each entry gives the list, its caption, the item shown at first, an index to pick and
        // the item the list must then report.
        expectListsRead(*window, {
                                     {lstCopias, u"Qtd. de cópias:"_s, u"01"_s, 2, u"03"_s},
                                     {cbModelo, c.model, u"Modelo 1"_s, 1, u"Modelo 2"_s},
                                 });
    }
}

/*
 * Tests drive the date-calculation window over a real CalculatorModel, TapeSession, AmountInWords
 * and CalculatorPort built on fakes, so the summary the window writes on closing can be read back
 * from the calculator's tape. The fixture fixes the locale and date format. open() reloads the
 * options before each construction. typeInto and press give a control the focus with a Tab reason
 * and pump events before sending keys, because the window reacts as a control takes the focus. The
 * tests cover the opening state, key filtering, adding a count, the wrong-date message, the
 * summary on closing, the large-letter layout, the menu entry and the Tab order.
 */
#include "toolwindows/frmdata.h"

#include "controls/xpbutton.h"
#include "controls/xpbuttonaccessible.h"
#include "core/amountinwords.h"
#include "core/calculatormodel.h"
#include "core/calculatorport.h"
#include "core/tapeline.h"
#include "core/tapesession.h"
#include "platform/settingsstore.h"
#include "support/fakeservices.h"
#include "support/printers.h"
#include "support/tabwalk.h"
#include "toolwindows/toolcalculatorwindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

// The date window on the services bundle's fakes, English captions, a day-first date format
// and a calculator reached through its port. Today is Friday 15/03/2024.
class FrmDataTest : public ::testing::Test
{
public:
    // Members are built in declaration order: values, messages, dir, settings, then fakes. The
    // settings file path therefore comes from a directory that already exists, and fakes gets
    // finished settings.
    FrmDataTest() : settings(dir.filePath(u"QVL.ini"_s)), fakes(settings, values, messages)
    {
        // The English UK default makes weekday names read "Friday" and "Monday". The destructor
        // restores the C locale so later tests are unaffected.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        values.FormatoData = u"dd/mm/yyyy"_s;
        values.Idioma = 2;
        calculator = std::make_unique<CalculatorModel>(values, messages, fakes.numbers, fakes.clipboard,
                                                       calculatorBoxes, fakes.clock);
        calculator->mnuLimpar_Click();
        session = std::make_unique<TapeSession>(*calculator, values, messages, fakes.numbers, calculatorBoxes,
                                                fakes.clock, FileSystem::local());
        words = std::make_unique<AmountInWords>(values, fakes.numbers, calculatorBoxes);
        port = std::make_unique<CalculatorPort>(*calculator, *session, *words);
    }

    ~FrmDataTest() override
    {
        // The window is dropped first, while the locale and the calculator objects it reaches
        // through the port still exist.
        window.reset();
        QLocale::setDefault(QLocale::c());
    }

    frmData& open(QWidget* owner = nullptr)
    {
        // Loading options on each open lets a setting saved earlier in the same test, such as
        // Letrona, take effect.
        fakes.options.load();
        window = std::make_unique<frmData>(fakes.services, *port, owner);
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        return *window;
    }

    template <typename T = QWidget> T* control(const QString& name) const
    {
        // On a miss, EXPECT_NE records a failure and the test continues with a null pointer.
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* box(const QString& name) const { return control<QLineEdit>(name); }

    // The focus is set with a Tab reason and events are pumped before typing, so the box's
    // focus-in handling has run. For a date box this selects the date, and the first digit then
    // overwrites it.
    void typeInto(const QString& name, const char* keys)
    {
        QLineEdit* edit = box(name);
        edit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(edit, QString::fromLatin1(keys));
    }
    void press(const QString& name)
    {
        auto* button = control<XPButton>(name);
        button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Space on the focused button exercises the keyboard path rather than a mouse click.
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
    }
    // True only when the four unit buttons cmdCalcula(0) to (3) are all enabled and cmdCalcula(4),
    // the final-date button, is disabled. The first disabled unit button ends the check with
    // false.
    bool unitsOffered() const
    {
        for (int i = 0; i < 4; ++i) {
            if (!control<XPButton>(u"cmdCalcula(%1)"_s.arg(i))->Enabled())
                return false;
        }
        return !control<XPButton>(u"cmdCalcula(4)"_s)->Enabled();
    }

    AppValues values;
    MessageTable messages{values};
    QTemporaryDir dir;
    SettingsStore settings;
    FakeServices fakes;
    FakeMessageBoxes calculatorBoxes;
    std::unique_ptr<CalculatorModel> calculator;
    std::unique_ptr<TapeSession> session;
    std::unique_ptr<AmountInWords> words;
    std::unique_ptr<CalculatorPort> port;
    QWidget owner; // the main window's stand-in; the window, its child, goes first
    std::unique_ptr<frmData> window;
};

TEST_F(FrmDataTest, Opening_TodayWeekdaysCaptionsAndTheUnitButtons)
{
    owner.move(140, 90);
    open(&owner);
    EXPECT_EQ(window->windowTitle(), u" Calculate Date"_s);
    EXPECT_EQ(box(u"txtData(0)"_s)->text(), u"15/03/2024"_s);
    EXPECT_EQ(box(u"txtData(1)"_s)->text(), u"15/03/2024"_s);
    EXPECT_EQ(control<QLabel>(u"lblData(0)"_s)->text(), u"Friday"_s);
    EXPECT_EQ(control<QLabel>(u"lblData(1)"_s)->text(), u"Friday"_s);
    EXPECT_TRUE(control<QLabel>(u"lblHoje"_s)->text().startsWith(u"Today: 15/03/2024\n"_s));
    EXPECT_EQ(control<XPButton>(u"cmdCalcula(4)"_s)->Caption(), u"&Calculate Final Date"_s);
    EXPECT_TRUE(unitsOffered());
    EXPECT_FALSE(control<QLabel>(u"lblBissextos"_s)->isVisible());
    EXPECT_FALSE(control<QLabel>(u"lblBis"_s)->isVisible());
    EXPECT_EQ(window->pos(), owner.pos()) << "the two windows share their top-left corner";
    EXPECT_EQ(QApplication::focusWidget(), box(u"txtData(0)"_s));
}

TEST_F(FrmDataTest, Keys_OnlyDigitsReachTheBoxesAndEnterMovesOn)
{
    open();
    // Only the "2" gets through. It replaces the day's first digit, so 15/03/2024 becomes
    // 25/03/2024, a Monday.
    typeInto(u"txtData(0)"_s, "2a/-.x");
    EXPECT_EQ(box(u"txtData(0)"_s)->text(), u"25/03/2024"_s) << "one digit over the selected date";
    EXPECT_EQ(control<QLabel>(u"lblData(0)"_s)->text(), u"Monday"_s);

    typeInto(u"txtAnos"_s, "1z2");
    EXPECT_EQ(box(u"txtAnos"_s)->text(), u"12"_s);
    // A count typed by hand clears the final date and its weekday and changes which buttons are
    // enabled.
    EXPECT_EQ(box(u"txtData(1)"_s)->text(), u"__/__/____"_s) << "a count typed empties the final date";
    EXPECT_EQ(control<QLabel>(u"lblData(1)"_s)->text(), QString());
    EXPECT_FALSE(unitsOffered());

    QTest::keyClick(box(u"txtAnos"_s), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), box(u"txtMeses"_s));
    EXPECT_EQ(box(u"txtData(1)"_s)->text(), u"__/__/____"_s);
}

TEST_F(FrmDataTest, Click_AdditionWritesTheFinalDateAndTheLeapDayLabels)
{
    open();
    // From 01/06/2003, adding 1 year gives 01/06/2004. 29/02/2004 falls between the two, so the
    // leap-day label shows 1.
    typeInto(u"txtData(0)"_s, "01062003");
    typeInto(u"txtAnos"_s, "1");
    press(u"cmdCalcula(4)"_s);
    EXPECT_EQ(box(u"txtData(1)"_s)->text(), u"01/06/2004"_s);
    EXPECT_EQ(box(u"txtAnos"_s)->text(), u"1"_s);
    EXPECT_EQ(box(u"txtDias"_s)->text(), u"0"_s);
    EXPECT_EQ(control<QLabel>(u"lblBissextos"_s)->text(), u"1"_s);
    EXPECT_TRUE(control<QLabel>(u"lblBissextos"_s)->isVisible());
    EXPECT_TRUE(control<QLabel>(u"lblBis"_s)->isVisible());
    EXPECT_TRUE(unitsOffered());
    EXPECT_EQ(QApplication::focusWidget(), box(u"txtAnos"_s));
    // After calculating, the focus returns to the years box with its text selected, ready to be
    // overwritten.
    EXPECT_EQ(box(u"txtAnos"_s)->selectedText(), u"1"_s);

    typeInto(u"txtData(1)"_s, "2");
    EXPECT_FALSE(control<QLabel>(u"lblBissextos"_s)->isVisible()) << "a digit in a date box clears the count";
    EXPECT_FALSE(control<QLabel>(u"lblBis"_s)->isVisible());
    EXPECT_EQ(box(u"txtAnos"_s)->text(), QString());
}

TEST_F(FrmDataTest, LeavingAWrongDate_ToldOnceAfterTheFocusMovedThenTheBoxTakesItBack)
{
    open();
    QLineEdit* initial = box(u"txtData(0)"_s);
    typeInto(u"txtData(0)"_s, "1");
    QTest::keyClick(initial, Qt::Key_Backspace);
    QTest::keyClick(initial, Qt::Key_Backspace); // "__/__/____" then "1": a day alone
    initial->setCursorPosition(0);
    QTest::keyClicks(initial, u"1"_s);
    ASSERT_EQ(initial->text(), u"1_/__/____"_s);

    QTest::keyClick(initial, Qt::Key_Tab);
    // The message is deferred until the focus has finished moving; only the processEvents below
    // shows it.
    EXPECT_TRUE(fakes.boxes.shown.isEmpty()) << "not while the focus is still moving";
    QApplication::processEvents();
    ASSERT_EQ(fakes.boxes.texts(), QStringList{u"The entered date is incorrect"_s});
    EXPECT_EQ(fakes.boxes.shown.first().icon, MessageBoxes::Icon::Exclamation);
    EXPECT_EQ(fakes.boxes.shown.first().title, u" Calculate Date"_s);
    // After the message, the box takes back today's date and keeps the focus. The second event
    // pump confirms no second message appears.
    EXPECT_EQ(initial->text(), u"15/03/2024"_s);
    EXPECT_EQ(QApplication::focusWidget(), initial);
    QApplication::processEvents();
    EXPECT_EQ(fakes.boxes.shown.size(), 1);
}

TEST_F(FrmDataTest, Closing_AppendsTheSummaryToTheTapeWhateverClosesIt)
{
    struct Case {
        const char* name;
        std::function<void(FrmDataTest&)> close;
    };
    const std::vector<Case> cases = {
        {"Esc", [](FrmDataTest& t) { QTest::keyClick(t.box(u"txtAnos"_s), Qt::Key_Escape); }},
        {"the program's end closing its windows", [](FrmDataTest& t) { t.window->close(); }},
        {"another window of the program activated",
         [](FrmDataTest&) {
             QWidget other;
             other.show();
             other.activateWindow();
             QApplication::processEvents();
         }},
    };
    // The later date is written first with "-", the earlier with "=", then one line per count, and
    // TapeLine::blockEnd() closes the block.
    const QString expected = u"         [15/06/2010] -   \r\n"
                             u"         [01/03/2004] =   \r\n"
                             u"               years: 6   \r\n"
                             u"              months: 3   \r\n"
                             u"               weeks: 2   \r\n"
                             u"                days: 2   \r\n"_s +
                             TapeLine::blockEnd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new window, but the tape keeps growing, so the expectation is relative
        // to the tape before that case.
        open();
        const QString before = calculator->tape();
        typeInto(u"txtData(0)"_s, "01032004");
        typeInto(u"txtData(1)"_s, "15062010");
        press(u"cmdCalcula(0)"_s);
        c.close(*this);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(calculator->tape(), before + expected);
        // unload after the window has already closed must not write the summary a second time.
        window->unload();
        EXPECT_EQ(calculator->tape(), before + expected) << "written once";
    }
}

TEST_F(FrmDataTest, Closing_NothingAppendedForTheSameDateOrNoCounts)
{
    open();
    const QString before = calculator->tape();
    // Today to today gives counts of "0", which writes nothing.
    press(u"cmdCalcula(3)"_s); // today to today: every count "0"
    window->unload();
    EXPECT_EQ(calculator->tape(), before);
}

TEST_F(FrmDataTest, LargeLetters_TwiceTheLayoutCentredOnTheScreen)
{
    settings.SaveSetting(u"Configura"_s, u"Letrona"_s, u"True"_s);
    open();
    // The designed size in twips at 15 per pixel is 219 by 216 pixels. Large letters double the
    // width to 438 and scale the height by 1.9, giving qRound(410.4) = 410.
    const QSize designed(3285 / 15, 3240 / 15);
    EXPECT_EQ(window->width(), designed.width() * 2);
    EXPECT_EQ(window->height(), qRound(designed.height() * 1.9));
    const QRect screen = window->screen()->geometry();
    // The window is centred: half the screen's width or height, minus half the window's, from the
    // screen's own corner.
    EXPECT_EQ(window->pos(), QPoint(screen.left() + screen.width() / 2 - window->width() / 2,
                                    screen.top() + screen.height() / 2 - window->height() / 2));

    struct Case {
        const char* name;
        QRect twips; // the doubled place and size
        double points;
    };
    const std::vector<Case> boxes = {
        {"txtData(0)", {420, 1740, 2370, 570}, 16.5},
        {"txtData(1)", {420, 2940, 2370, 570}, 16.5},
        {"txtDias", {3060, 4140, 1710, 570}, 16.5},
        {"lblHoje", {60, 60, 6480, 990}, 16.5},
    };
    for (const Case& c : boxes) {
        SCOPED_TRACE(c.name);
        QWidget* w = control(QString::fromLatin1(c.name));
        // Twips are turned into pixels by dividing by 15. Position and size may each be off by up
        // to 2 pixels, summed over both axes.
        const QRect px(c.twips.left() / 15, c.twips.top() / 15, c.twips.width() / 15, c.twips.height() / 15);
        EXPECT_LE((w->geometry().topLeft() - px.topLeft()).manhattanLength(), 2);
        EXPECT_LE(std::abs(w->width() - px.width()) + std::abs(w->height() - px.height()), 2);
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), c.points);
    }
    auto* years = control<XPButton>(u"cmdCalcula(0)"_s);
    // XPButton reports its geometry in twips, so the tolerance of 30 is 2 pixels.
    EXPECT_NEAR(years->Left(), 1440, 30);
    EXPECT_NEAR(years->Top(), 4140, 30);
    EXPECT_NEAR(years->Width(), 1290, 30);
    EXPECT_EQ(years->FontSize(), 16) << "a flat button's 8.25 points read as 8";
    EXPECT_TRUE(control<QLabel>(u"lblBis"_s)->alignment() & Qt::AlignLeft);
}

TEST_F(FrmDataTest, MenuItem_FinishesTheCalculationThenShowsTheWindow)
{
    // The keys 12 + 3 + leave a calculation open, which opening the window from the menu must
    // finish first.
    for (const char* keys = "12+3+"; *keys; ++keys)
        calculator->typeKey(*keys);
    ToolCalculatorWindows tools(fakes.services);
    fakes.options.load();
    bool shown = false;
    // The zero-delay timer runs once the window's modal loop processes events. It finds the window
    // as the active modal widget and unloads it, so mnuData_Click can return.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<frmData*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog)
            dialog->unload();
    });
    tools.mnuData_Click(nullptr, *port);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(calculator->tape().endsWith(TapeLine::blockEnd())) << calculator->tape().toStdString();
    // The finished calculation leaves its total, "15 T", on the tape before the window's block
    // ends it.
    EXPECT_TRUE(calculator->tape().contains(u"15 T"_s)) << calculator->tape().toStdString();
    EXPECT_FALSE(calculator->keyValue(u"chkIgual"_s)) << "the \"=\" key shows released";
    EXPECT_EQ(calculator->pendingOperator(), u"+"_s);
}

} // namespace

// Tab walks the boxes and buttons in reading order, each named as a screen reader says it:
// the dates by their captions, the counts by the unit buttons beside them.
TEST_F(FrmDataTest, TabOrder_VisitsOnlyNamedControlsInReadingOrder)
{
    // Installing XPButton's accessible interface gives the unit buttons names a screen reader can
    // say.
    XPButtonAccessible::install();
    open();
    box(u"txtData(0)"_s)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const std::vector<TabStop> stops = walkTabOrder(*window);
    EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
    QStringList names;
    for (const TabStop& stop : stops)
        names << stop.objectName + u" "_s + stop.name;
    // cmdCalcula(4) is absent because it is disabled when the window opens, so Tab skips it.
    EXPECT_EQ(names, (QStringList{u"txtData(0) Initial Date"_s, u"txtData(1) Final Date"_s,
                                  u"txtAnos Years"_s, u"txtMeses Months"_s, u"txtSemanas Weeks"_s,
                                  u"txtDias Days"_s, u"cmdCalcula(0) Years"_s, u"cmdCalcula(1) Months"_s,
                                  u"cmdCalcula(2) Weeks"_s, u"cmdCalcula(3) Days"_s}))
        << describeStops(stops);
}

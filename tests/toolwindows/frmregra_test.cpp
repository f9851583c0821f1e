#include "toolwindows/frmregra.h"

#include "adapters/qtprinttarget.h"
#include "controls/xpbutton.h"
#include "controls/xpbuttonaccessible.h"
#include "support/pdftext.h"
#include "support/tabwalk.h"
#include "toolwindowfixture.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QScreen>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace
{

using Answer = MessageBoxes::Answer;

class FrmRegraTest : public ToolWindowFixture
{
protected:
    // Opens the window as the menu does, shown and active.
    frmRegra& open(PrintTarget* printer = nullptr)
    {
        window = std::make_unique<frmRegra>(fakes->services, printer ? *printer : fakes->printer);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    QLineEdit* box(const char* name, int row) const
    {
        return child(*window, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(row));
    }
    XPButton* button(const char* name) const { return child<XPButton>(*window, QString::fromLatin1(name)); }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Both examples, each calculated with the answers it recommends.
    void runBothExamples()
    {
        click("cmdExemplo");
        fakes->boxes.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        click("cmdCalcular");
        click("cmdExemplo2");
        fakes->boxes.answers = {Answer::No, Answer::No, Answer::Yes};
        click("cmdCalcular");
    }

    std::unique_ptr<frmRegra> window;
};

TEST_F(FrmRegraTest, Opens_WithOnlyTheFirstRowOpenAndTheFocusInIt)
{
    open();
    EXPECT_EQ(u"frmRegra"_s, window->objectName());
    EXPECT_EQ(u" Cálculo de Regra de Três"_s, window->windowTitle());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint) << "Visivel absent counts as on";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(i == 0, box("txtValor", i)->isEnabled());
        EXPECT_EQ(i == 0, box("txtCond", i)->isEnabled());
        EXPECT_FALSE(box("txtValor2", i)->isEnabled());
        EXPECT_FALSE(box("txtCond2", i)->isEnabled());
        EXPECT_FALSE(child<QRadioButton>(*window, u"optInc(%1)"_s.arg(i))->isEnabled());
    }
    EXPECT_TRUE(button("cmdCalcular")->Enabled());
    EXPECT_FALSE(button("cmdImprimir")->Enabled());
    EXPECT_TRUE(button("cmdExemplo")->Enabled());
    EXPECT_FALSE(button("cmdExemplo2")->Enabled());
    EXPECT_EQ(u"Exemplo &1"_s, button("cmdExemplo")->Caption());
    EXPECT_EQ(box("txtValor", 0), QApplication::focusWidget());
}

TEST_F(FrmRegraTest, Examples_ShowEachStepAndEndWithTwentyClosetsAndTenHours)
{
    open();
    // While the story's second box is up, the first quantity already stands in the window.
    QStringList shownAtSecondBox;
    fakes->boxes.whileShown = [&] {
        if (fakes->boxes.shown.size() == 2)
            shownAtSecondBox = {box("txtValor", 0)->text(), box("txtCond", 0)->text(),
                                box("txtCond2", 0)->text()};
    };
    click("cmdExemplo");
    fakes->boxes.whileShown = nullptr;
    EXPECT_EQ((QStringList{u"8"_s, u"marceneiros"_s, u"marceneiros"_s}), shownAtSecondBox);
    const QScreen* screen = window->screen();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(screen->availableGeometry().left(), window->x())
        << "the example moves the window to the left edge";
    EXPECT_EQ(button("cmdCalcular"), QApplication::focusWidget());
    EXPECT_TRUE(child<QRadioButton>(*window, u"optInc(3)"_s)->isChecked());

    fakes->boxes.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    click("cmdCalcular");
    EXPECT_EQ(u"20"_s, box("txtValor2", 3)->text());
    EXPECT_EQ(box("txtValor2", 3), QApplication::focusWidget());
    EXPECT_FALSE(child<QLabel>(*window, u"imgVal(0)"_s)->pixmap().isNull()) << "the answer shows as an arrow";
    EXPECT_TRUE(child<QLabel>(*window, u"imgVal(3)"_s)->pixmap().isNull());
    EXPECT_TRUE(button("cmdImprimir")->Enabled());
    EXPECT_FALSE(button("cmdCalcular")->Enabled());

    click("cmdExemplo2");
    EXPECT_EQ(QString(), box("txtValor2", 2)->text());
    EXPECT_EQ(u"8"_s, box("txtValor", 0)->text()) << "the second example keeps the first one's base data";
    fakes->boxes.answers = {Answer::No, Answer::No, Answer::Yes};
    click("cmdCalcular");
    EXPECT_EQ(u"10"_s, box("txtValor2", 2)->text());
    EXPECT_FALSE(button("cmdExemplo")->Enabled());
    EXPECT_FALSE(button("cmdExemplo2")->Enabled());
}

// The unknown's options read as the options they look like: radio buttons of one group, each
// named by its row, the checked one told as checked; a click moves the check.
TEST_F(FrmRegraTest, Options_ReadAsOneGroupOfRadioButtonsWithTheCheckedOneTold)
{
    open();
    click("cmdExemplo"); // the fourth row is the unknown
    auto option = [&](int row) { return child<QRadioButton>(*window, u"optInc(%1)"_s.arg(row)); };
    auto checkedOnes = [&] {
        QStringList checked;
        for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(option(i));
            EXPECT_EQ(face->role(), QAccessible::RadioButton) << i;
            EXPECT_TRUE(face->state().checkable) << i;
            if (face->state().checked)
                checked << face->text(QAccessible::Name);
        }
        return checked.join(u" | ").toStdString();
    };
    EXPECT_EQ(checkedOnes(), "Incógnita, linha 4");
    const QButtonGroup* group = option(0)->group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->buttons().size(), RuleOfThreeForm::kRowCount);
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i)
        EXPECT_EQ(option(i)->group(), group) << i;
    QTest::mouseClick(option(1), Qt::LeftButton);
    EXPECT_EQ(checkedOnes(), "Incógnita, linha 2");
}

TEST_F(FrmRegraTest, Keys_FilterTheValuesMoveOnWithEnterAndChooseTheUnknown)
{
    open();
    QLineEdit* value = box("txtValor", 0);
    QTest::keyClicks(value, u"1.5,a-2"_s);
    EXPECT_EQ(u"1,52"_s, value->text())
        << "\".\" becomes the decimal comma, once; letters and signs are dropped";
    QTest::keyClick(value, Qt::Key_Backspace);
    EXPECT_EQ(u"1,5"_s, value->text());

    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(box("txtCond", 0), QApplication::focusWidget());
    QTest::keyClicks(box("txtCond", 0), u"marceneiros"_s);
    EXPECT_EQ(u"marceneiros"_s, box("txtCond2", 0)->text());
    EXPECT_TRUE(box("txtValor", 1)->isEnabled());
    ASSERT_TRUE(box("txtValor2", 0)->isEnabled());

    // Any key released in an empty new value box makes its row the unknown.
    QTest::keyClick(box("txtValor2", 0), Qt::Key_Right);
    EXPECT_TRUE(child<QRadioButton>(*window, u"optInc(0)"_s)->isChecked());
    EXPECT_FALSE(box("txtValor", 0)->isEnabled()) << "the base data are locked";
    QTest::keyClicks(box("txtValor2", 0), u"4"_s);
    EXPECT_FALSE(child<QRadioButton>(*window, u"optInc(0)"_s)->isChecked());

    // Clicking an option makes its row the unknown and empties its new value.
    QTest::mouseClick(child<QRadioButton>(*window, u"optInc(0)"_s), Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_TRUE(child<QRadioButton>(*window, u"optInc(0)"_s)->isChecked());
    EXPECT_EQ(QString(), box("txtValor2", 0)->text());

    QTest::keyClick(box("txtValor2", 0), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << "Esc closes the window";
}

// A key acted on where it was pressed (Alt+C on Calcular, Enter in a message box) is released in
// the box the focus moved to meanwhile; that release must not make the box the unknown again,
// or the user could neither print nor calculate once more.
TEST_F(FrmRegraTest, ReleaseOfAKeyPressedElsewhere_LeavesTheResultAsItIs)
{
    struct Case {
        const char* name;
        std::function<void()> press;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    QWidget elsewhere; // stands for the message box that took Enter
    const std::vector<Case> cases{
        {"Alt+C on the button",
         [] { QTest::keyPress(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); }, Qt::Key_C,
         Qt::AltModifier},
        {"Enter that closed a message box",
         [this, &elsewhere] {
             click("cmdCalcular");
             QTest::keyPress(&elsewhere, Qt::Key_Return);
         },
         Qt::Key_Return, Qt::NoModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        click("cmdExemplo");
        ASSERT_EQ(button("cmdCalcular"), QApplication::focusWidget());
        fakes->boxes.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        c.press();
        ASSERT_EQ(u"20"_s, box("txtValor2", 3)->text()) << "calculated";
        ASSERT_EQ(box("txtValor2", 3), QApplication::focusWidget());
        ASSERT_TRUE(child<QRadioButton>(*window, u"optInc(3)"_s)->isChecked());
        QTest::keyRelease(box("txtValor2", 3), c.key, c.modifiers);
        EXPECT_TRUE(button("cmdImprimir")->Enabled());
        EXPECT_FALSE(button("cmdCalcular")->Enabled());
        EXPECT_TRUE(child<QRadioButton>(*window, u"optInc(3)"_s)->isChecked())
            << "the unknown keeps its mark";
        window.reset();
    }
}

// Key paths through the window as a keyboard user walks them: every press goes to the control
// that has the focus when it goes down, and its release to the one that has it when it comes up.
// Moving into an empty new value box (Tab, Shift+Tab, Enter, an arrow from a button) makes its
// row the unknown; a key that a button's access key or a message box acted on does not act again
// in the box the focus has moved to meanwhile. Every message box is closed with Enter, whose
// release lands in the window.
TEST_F(FrmRegraTest, KeyPaths_MovingIntoAnEmptyBoxChoosesItButAKeyAlreadyActedOnDoesNot)
{
    struct Stroke {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        const char* typed = nullptr; // characters typed into the focused box in place of a key
    };
    const Stroke altC{Qt::Key_C, Qt::AltModifier};
    const Stroke tab{Qt::Key_Tab};
    const Stroke backTab{Qt::Key_Backtab, Qt::ShiftModifier};
    auto type = [](const char* text) { return Stroke{Qt::Key_unknown, Qt::NoModifier, text}; };
    struct Case {
        const char* name;
        const char* row2NewValue; // typed into the third row's new value box beforehand
        QString start;            // the control that has the focus first
        std::vector<Stroke> path;
        int unknown;  // the row marked as the unknown; -1: none
        int focusRow; // the new value box that has the focus at the end
        QString unknownsValue;
        bool imprimir;
        int firstMessage; // the group of the first box shown; 0: none
    };
    const QString box0 = u"txtValor2(0)"_s;
    const QString box1 = u"txtValor2(1)"_s;
    const std::vector<Case> cases{
        {"Tab into an empty box", "", box0, {type("4"), tab}, 1, 1, {}, false, 0},
        {"Shift+Tab back into an empty box", "", box1, {type("4"), backTab}, 0, 0, {}, false, 0},
        {"Enter moves on into an empty box", "", box0, {type("4"), {Qt::Key_Return}}, 1, 1, {}, false, 0},
        {"an arrow on Calcular back into an empty box",
         "",
         u"cmdCalcular"_s,
         {{Qt::Key_Up}},
         2,
         2,
         {},
         false,
         0},
        {"End in an empty box", "", box1, {{Qt::Key_End}}, 1, 1, {}, false, 0},
        {"Tab into an empty box, then Alt+C asks that row's question",
         "10",
         box0,
         {type("4"), tab, altC},
         1,
         1,
         u"12"_s,
         true,
         RuleOfThree::kQuestion},
        {"Alt+C after a recalculation",
         "10",
         box0,
         {type("4"), tab, altC, backTab, type("6"), altC},
         1,
         1,
         u"18"_s,
         true,
         RuleOfThree::kQuestion},
        {"Enter on message 199", "10", box0, {type("4"), altC}, -1, 1, {}, false, 199},
    };
    QWidget messageBox; // stands for the box that takes Enter
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const char* const base[][2] = {{"8", "marceneiros"}, {"12", "armarios"}, {"5", "dias"}};
        for (int i = 0; i < 3; ++i) {
            QTest::keyClicks(box("txtValor", i), QString::fromUtf8(base[i][0]));
            QTest::keyClicks(box("txtCond", i), QString::fromUtf8(base[i][1]));
        }
        QTest::keyClicks(box("txtValor2", 2), QString::fromLatin1(c.row2NewValue));
        ASSERT_FALSE(child<QRadioButton>(*window, u"optInc(2)"_s)->isChecked());
        bool enterHeld = false;
        fakes->boxes.shown.clear();
        fakes->boxes.answer = Answer::Yes;
        fakes->boxes.whileShown = [&] {
            QTest::keyPress(&messageBox, Qt::Key_Return);
            enterHeld = true;
        };
        window->findChild<QWidget*>(c.start)->setFocus(Qt::OtherFocusReason);
        for (const Stroke& stroke : c.path) {
            if (stroke.typed) {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(stroke.typed));
                continue;
            }
            QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), stroke.key, QString(),
                                stroke.modifiers);
            QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), stroke.key, QString(),
                                stroke.modifiers);
            if (std::exchange(enterHeld, false))
                QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        }
        fakes->boxes.whileShown = nullptr;

        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(i == c.unknown, child<QRadioButton>(*window, u"optInc(%1)"_s.arg(i))->isChecked()) << i;
        EXPECT_EQ(box("txtValor2", c.focusRow), QApplication::focusWidget());
        if (c.unknown >= 0) {
            EXPECT_EQ(c.unknownsValue, box("txtValor2", c.unknown)->text());
            EXPECT_FALSE(box("txtValor", 0)->isEnabled()) << "choosing the unknown locks the base data";
        }
        EXPECT_EQ(c.imprimir, button("cmdImprimir")->Enabled());
        EXPECT_EQ(!c.imprimir, button("cmdCalcular")->Enabled());
        if (c.firstMessage == 0) {
            EXPECT_TRUE(fakes->boxes.shown.isEmpty()) << fakes->boxes.texts().join(u" | "_s).toStdString();
        } else {
            ASSERT_FALSE(fakes->boxes.shown.isEmpty());
            const QString expected =
                c.firstMessage == RuleOfThree::kQuestion
                    ? messages->TextoRecurso(c.firstMessage, u"MARCENEIROS"_s, u"ARMARIOS"_s)
                    : messages->TextoRecurso(c.firstMessage);
            EXPECT_EQ(expected, fakes->boxes.shown.first().text);
        }
        window.reset();
    }
}

TEST_F(FrmRegraTest, Print_WritesTheWindowsValuesToTheFile)
{
    const QString pdf = dir.filePath(u"regra.pdf"_s);
    QtPrintTarget printer(pdf);
    open(&printer);
    runBothExamples();
    ASSERT_TRUE(button("cmdImprimir")->Enabled());
    click("cmdImprimir");

    const QString text = PdfText::layoutText(pdf);
    ASSERT_FALSE(text.startsWith(u"pdftotext:"_s)) << text.toStdString();
    for (const QString& expected : {u"DADOS BASE"_s, u"ENCONTRAR"_s, u"marceneiros"_s, u"dias trabalhados"_s,
                                    u"horas diária trabalhada"_s, u"armários"_s, u"12"_s, u"18"_s, u"10"_s})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " missing from:\n"
                                             << text.toStdString();
    EXPECT_EQ(messages->TextoRecurso(16), fakes->boxes.shown.last().text);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(FrmRegraTest, FailedPrint_SaysWhyAndClosesTheWindow)
{
    open();
    runBothExamples();
    fakes->printer.result = {false, u"No default printer is set up."_s};
    click("cmdImprimir");
    EXPECT_EQ(MessageBoxes::Icon::Critical, fakes->boxes.shown.last().icon);
    EXPECT_TRUE(fakes->boxes.shown.last().text.contains(u"Nenhuma impressora padrão está configurada."_s))
        << "the reason in the window's language";
    EXPECT_FALSE(window->isVisible());
}

} // namespace

// Every stop of the Tab order has a name a screen reader can say: the rows below the first by
// their column and number, the options by the caption above them; the picture too is named.
TEST_F(FrmRegraTest, TabOrder_VisitsOnlyNamedControls)
{
    XPButtonAccessible::install();
    open();
    click("cmdExemplo"); // every row open
    box("txtValor", 0)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const std::vector<TabStop> stops = walkTabOrder(*window);
    EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
    EXPECT_GT(stops.size(), 4u) << describeStops(stops);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box("txtValor", 2))->text(QAccessible::Name),
              QStringLiteral("Qtd. ou Valor, linha 3"));
    // The arrows of the example's rows are said in words.
    runBothExamples();
    QStringList arrows;
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        auto* arrow = window->findChild<QLabel*>(QStringLiteral("imgVal(%1)").arg(i));
        ASSERT_NE(arrow, nullptr);
        if (!arrow->pixmap().isNull())
            arrows << QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name);
    }
    ASSERT_FALSE(arrows.isEmpty());
    for (const QString& said : arrows)
        EXPECT_TRUE(said == QStringLiteral("Diretamente proporcional") ||
                    said == QStringLiteral("Inversamente proporcional"))
            << arrows.join(QStringLiteral(" | ")).toStdString();
    auto* picture = window->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name).isEmpty());
}

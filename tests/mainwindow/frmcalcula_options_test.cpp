/*
 * Checks how the main window applies, shows and saves its options: the defaults at a first start,
 * stored settings read at load, where the window is placed, language changes, colour schemes, the
 * Enter key function, always-on-top, the tray entry, number formats, copying and grouping. Each
 * test stores settings or fixture values before open() or load(), so the load reads them, then
 * triggers menu items and checks the marks, widgets and stored settings. As used here,
 * setting(name, value) stores a value and setting(name) reads it back. Messages, the tray, the
 * registry and the clipboard are fixture fakes that count or record what the window does.
 */
#include "windowfixture.h"

#include "controls/xpbutton.h"
#include "mainwindow/wrappingmenubar.h"

#include <QMenuBar>
#include <QScreen>
#include <QWindow>

namespace
{

// Adds lookups by object name so each test can read a key, a menu mark or a palette colour in one
// call.
class WindowOptionsTest : public WindowFixture
{
protected:
    XPButton* key(const QString& name) const { return child<XPButton>(name); }
    // The name must be the object name of a menu item, such as "mnuCor1".
    bool checked(const char* name) const { return item(QString::fromLatin1(name))->isChecked(); }
    QColor tapeColour() const
    {
        // The tape's colour is read from the Base role because a QPlainTextEdit paints its text
        // area with Base, not Window.
        return child<QPlainTextEdit>(QStringLiteral("txtFita"))->palette().color(QPalette::Base);
    }
    QColor displayColour() const
    {
        // Only the first display label is read here; the scheme test checks all three.
        return child<QLabel>(QStringLiteral("lblVisor(0)"))->palette().color(QPalette::Window);
    }
    QColor frameColour() const
    {
        return child<QGroupBox>(QStringLiteral("fraTeclado"))->palette().color(QPalette::Window);
    }
};

TEST_F(WindowOptionsTest, FirstStartWithoutSettingsHasTheDesignedOptions)
{
    // No settings are stored, so every value comes from the load's defaults.
    open();
    // SCOPED_TRACE names the item in any failure inside the loop.
    for (const char* name : {"mnuCor1", "mnuIgual", "mnuVisivel", "mnuBackup", "mnuFicar", "mnuNumeral(0)",
                             "mnuSemSom", "mnuEnglish", "mnuMonit", "mnuXP"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(checked(name));
    }
    for (const char* name : {"mnuEnter", "mnuNumLock", "mnuGrande", "mnuOcultar", "mnuNumeral(2)", "mnuTempo",
                             "mnuPortuguese"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(checked(name));
    }
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The decimal key shows a comma by default.
    EXPECT_EQ(key(QStringLiteral("chkVirgula"))->Caption(), QStringLiteral(","));
    EXPECT_EQ(window->pos().y(), 0);
    // 900 twips from the right edge of the screen.
    const int screenWidth = window->screen()->geometry().width();
    // 60 pixels is the 900 twips at 15 twips per pixel. On a screen 1920 pixels wide the expected
    // x is 1920 - 60 - 220 = 1640.
    EXPECT_EQ(window->pos().x(), screenWidth - 60 - 220);
    // A first start shows no message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WindowOptionsTest, StoredOptionsAreAppliedAtLoad)
{
    // Stored values are text, as the load reads them, and not numbers or booleans.
    setting(QStringLiteral("Formato"), QStringLiteral("2"));
    setting(QStringLiteral("Cor"), QStringLiteral("3"));
    setting(QStringLiteral("CalcEnter"), QStringLiteral("True"));
    setting(QStringLiteral("Visivel"), QStringLiteral("False"));
    setting(QStringLiteral("Backup"), QStringLiteral("False"));
    setting(QStringLiteral("NumLock2"), QStringLiteral("True"));
    setting(QStringLiteral("Monitor"), QStringLiteral("False"));
    setting(QStringLiteral("MenuXP"), QStringLiteral("False"));
    setting(QStringLiteral("FicarSystray"), QStringLiteral("False"));
    setting(QStringLiteral("Oculte"), QStringLiteral("True"));
    // Positions are stored in twips: 300 / 15 = 20 pixels from the top and 1500 / 15 = 100 pixels
    // from the left, which is the QPoint(100, 20) checked below.
    setting(QStringLiteral("CalcTop"), QStringLiteral("300"));
    setting(QStringLiteral("CalcLeft2"), QStringLiteral("1500"));
    // Language 3 is Spanish, so mnuSpanish must be checked after the load.
    values.Idioma = 3;
    open();

    EXPECT_TRUE(checked("mnuNumeral(2)"));
    EXPECT_FALSE(checked("mnuNumeral(0)"));
    EXPECT_EQ(window->model().numberFormatIndex(), 2);
    EXPECT_TRUE(checked("mnuCor3"));
    EXPECT_FALSE(checked("mnuCor1"));
    // Scheme 3 gives the tape a light green base.
    EXPECT_EQ(tapeColour(), QColor(192, 255, 192));
    EXPECT_TRUE(checked("mnuEnter"));
    EXPECT_FALSE(checked("mnuIgual"));
    EXPECT_TRUE(window->model().enterAdds());
    // With Enter adding, the plus key takes the Enter caption.
    EXPECT_EQ(key(QStringLiteral("chkMais"))->Caption(), QStringLiteral("EN TER"));
    EXPECT_FALSE(checked("mnuVisivel"));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(checked("mnuBackup"));
    EXPECT_TRUE(checked("mnuNumLock"));
    EXPECT_TRUE(window->model().numLockOption());
    EXPECT_FALSE(checked("mnuMonit"));
    EXPECT_FALSE(checked("mnuXP"));
    EXPECT_FALSE(checked("mnuFicar"));
    EXPECT_TRUE(checked("mnuOcultar"));
    // "Oculte" hides the whole keypad frame.
    EXPECT_TRUE(child<QGroupBox>(QStringLiteral("fraTeclado"))->isHidden());
    EXPECT_TRUE(checked("mnuSpanish"));
    EXPECT_EQ(window->pos(), QPoint(100, 20));
    // Restoring the Enter function at load tells the user nothing.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WindowOptionsTest, StoredPlaceOffTheScreenPutsTheWindowAtTheEdge)
{
    // Each case stores a top and a left in twips and gives the pixel position the load must end up
    // with.
    struct Case {
        const char* name;
        QString top;
        QString left;
        QPoint expected;
    };
    // The inside case works out to 150 / 15 = 10 from the top and 300 / 15 = 20 from the left.
    // Both out-of-range cases end at the top-left corner.
    const std::vector<Case> cases = {
        {"negative", QStringLiteral("-200"), QStringLiteral("-15"), QPoint(0, 0)},
        {"past the bottom and right", QStringLiteral("99999"), QStringLiteral("99999"), QPoint(0, 0)},
        {"inside", QStringLiteral("150"), QStringLiteral("300"), QPoint(20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setting(QStringLiteral("CalcTop"), c.top);
        setting(QStringLiteral("CalcLeft2"), c.left);
        // load() is used without showing the window, so the position comes only from the stored
        // values.
        load();
        EXPECT_EQ(window->pos(), c.expected);
        // The window is reset so the next case loads a fresh one that reads the changed settings.
        window.reset();
    }
}

// A window with no stored place opens wholly on its screen, in large letters too, which make it
// wider than the place near the right edge was kept for.
TEST_F(WindowOptionsTest, WindowWithNoStoredPlaceOpensWhollyOnTheScreen)
{
    struct Case {
        const char* name;
        const char* large;
    };
    const std::vector<Case> cases = {{"normal letters", "False"}, {"large letters", "True"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Letrona" switches large letters on or off.
        setting(QStringLiteral("Letrona"), QString::fromLatin1(c.large));
        open();
        // The available area leaves out the parts of the screen that the desktop keeps, such as
        // panels. The frame geometry includes the window's border, so the whole window must fit
        // inside that area.
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
            << " on a screen of " << area.width() << "x" << area.height();
        window.reset();
    }
}

TEST_F(WindowOptionsTest, LanguageItemsRecaptionTheWholeWindow)
{
    open();
    // digit is the value stored in Idioma for the item. negTip is the sign key's tooltip, which
    // only English words differently.
    struct Case {
        const char* item;
        int digit;
        const char* negTip;
    };
    const std::vector<Case> cases = {
        {"mnuPortuguese", 1, " Positivo/Negativo "},
        {"mnuEnglish", 2, " Positive/Negative "},
        {"mnuSpanish", 3, " Positivo/Negativo "},
        {"mnuFrench", 4, " Positivo/Negativo "},
    };
    // Counting from the present value checks that each language change translates the tray exactly
    // once.
    int translations = tray.translations;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        item(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(values.Idioma, c.digit);
        EXPECT_EQ(tray.translations, ++translations);
        ASSERT_FALSE(uiLanguage.used.empty());
        // The toolkit's own language must follow the same digit.
        EXPECT_EQ(uiLanguage.used.back(), c.digit) << "the toolkit's buttons follow the language";
        // Exactly one language item is marked at a time.
        for (const Case& other : cases)
            EXPECT_EQ(checked(other.item), other.digit == c.digit) << other.item;

        // Each caption row names a control, the message group that holds its text, and whether the
        // caption gets a leading ampersand.
        for (const MainMenus::CaptionRow& row : MainMenus::captionTable()) {
            const QString name = QString::fromLatin1(row.control);
            QString expected = messages->TextoRecurso(row.group);
            if (row.prefixAmpersand)
                expected.prepend(QLatin1Char('&'));
            // Without this, an empty text would let a blank caption pass the check.
            ASSERT_FALSE(messages->TextoRecurso(row.group).isEmpty()) << row.control;
            // A row names either a menu item or a menu, so a missing item falls back to the menu's
            // title.
            const QString actual = item(name) ? item(name)->text() : menu(name)->title();
            EXPECT_EQ(actual, expected) << row.control;
        }
        EXPECT_EQ(key(QStringLiteral("chkCE"))->toolTip(), messages->TextoRecurso(161));
        EXPECT_EQ(key(QStringLiteral("chkNeg"))->toolTip(), QString::fromLatin1(c.negTip));
        // The Portuguese-only items are visible only when digit 1 is chosen.
        for (const QString& name : MainMenus::portugueseOnlyItems())
            EXPECT_EQ(item(name)->isVisible(), c.digit == 1) << name.toStdString();
        // The title stays the same in every language.
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvela"));
    }
    // Captions that are the same in every language.
    EXPECT_EQ(menu(QStringLiteral("mnu9"))->title(), QStringLiteral("?"));
    // These captions are fixed in every language.
    EXPECT_EQ(item(QStringLiteral("mnuPortuguese"))->text(), QStringLiteral("&Português"));
    EXPECT_EQ(item(QStringLiteral("mnuSpanish"))->text(), QStringLiteral("E&spañol"));
    EXPECT_EQ(item(QStringLiteral("mnuBeep"))->text(), QStringLiteral("&Beep, Beep..."));
    // The caption shows the number format itself, not translated text.
    EXPECT_EQ(item(QStringLiteral("mnuNumeral(10)"))->text(), QStringLiteral("0,0"));
    EXPECT_EQ(item(QStringLiteral("mnuNumeral(80)"))->text(), QStringLiteral("0,00000000"));
}

TEST_F(WindowOptionsTest, LanguagesReallyDifferAndTheLoadCaptionsWithoutTheTray)
{
    // load() does not show the window or touch the tray, so the tray is translated no times. The
    // default language is English, digit 2.
    load();
    EXPECT_EQ(tray.translations, 0);
    EXPECT_EQ(uiLanguage.used, std::vector<int>{2}) << "the load sets the toolkit's language too";
    const QString english = item(QStringLiteral("mnuLimpar"))->text();
    // A direct call to the click handler recaptions the menus, but it still does not translate the
    // tray.
    window->mnuPortuguese_Click();
    EXPECT_NE(item(QStringLiteral("mnuLimpar"))->text(), english);
    EXPECT_EQ(tray.translations, 0);
}

TEST_F(WindowOptionsTest, EveryMenuItemIsNamedCaptionedAndOnlyWorkingOnesAreOffered)
{
    // Portuguese is chosen so that the Portuguese-only items are shown too.
    values.Idioma = 1;
    open();
    const QStringList notYet = {QStringLiteral("mnuOutra"), QStringLiteral("mnuWindows"),
                                QStringLiteral("mnuData"),  QStringLiteral("mnuJuro"),
                                QStringLiteral("mnuRegra"), QStringLiteral("mnuSom"),
                                QStringLiteral("mnuAjuda"), QStringLiteral("mnuCheque")};
    // Every action the menus hold must have a name starting with "mnu" and a caption that is not
    // empty.
    for (QAction* action : window->menus().items()) {
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(action->objectName().startsWith(QLatin1String("mnu")));
        EXPECT_FALSE(action->text().isEmpty());
    }
    // Items whose features are not built yet stay disabled.
    for (const QString& name : notYet)
        EXPECT_FALSE(item(name)->isEnabled()) << name.toStdString();
    for (const char* name :
         {"mnuLimpar", "mnuTempo", "mnuCopiar", "mnuPortuguese", "mnuCor2", "mnuEnter", "mnuNumeral(30)",
          "mnuGrande", "mnuOcultar", "mnuUtil", "mnuAgrupar", "mnuExtenso", "mnuSalvar", "mnuMonit",
          "mnuMostraBack", "mnuImprimir(1)", "mnuMatricial"})
        EXPECT_TRUE(item(QString::fromLatin1(name))->isEnabled()) << name;
    // Every top-level menu is on a visible line of the bar, none behind an extension button.
    auto* lines = window->findChild<WrappingMenuBar*>(QStringLiteral("menuLines"));
    ASSERT_NE(lines, nullptr);
    QStringList shown;
    // The wrapping bar holds one QMenuBar per line. Hidden lines are skipped because they show
    // nothing.
    for (QMenuBar* line : lines->findChildren<QMenuBar*>()) {
        if (!line->isVisible())
            continue;
        for (QAction* a : line->actions()) {
            // An action whose right edge goes past the line's width would be cut off or moved
            // behind an extension button.
            EXPECT_TRUE(line->actionGeometry(a).right() < line->width()) << a->text().toStdString();
            // Each top-level action carries its menu, and that menu's name is collected.
            shown << a->menu()->objectName();
        }
    }
    // QStringList comparison depends on order, so the four menus must also appear in this order.
    EXPECT_EQ(shown, (QStringList{"mnu1", "mnuFita", "mnuConfig", "mnu9"}));
}

TEST_F(WindowOptionsTest, SchemesChangeOnlyTheirOwnColours)
{
    open();
    // Green is applied first, so brown must leave green's frame and operator key colours in place.
    window->mnuCor3_Click();
    EXPECT_EQ(frameColour(), QColor(192, 255, 192));
    EXPECT_EQ(key(QStringLiteral("chkVezes"))->BackColor(), fromQRgb(qRgb(128, 255, 255)));
    window->mnuCor2_Click();
    // Brown has its own tape and display colours only.
    EXPECT_EQ(tapeColour(), QColor(255, 192, 128));
    EXPECT_EQ(displayColour(), QColor(255, 224, 192));
    EXPECT_EQ(frameColour(), QColor(192, 255, 192));
    EXPECT_EQ(key(QStringLiteral("chkVezes"))->BackOver(), fromQRgb(qRgb(128, 255, 255)));
    EXPECT_TRUE(checked("mnuCor2"));
    EXPECT_FALSE(checked("mnuCor3"));
    // The chosen scheme is saved at once as its number.
    EXPECT_EQ(setting(QStringLiteral("Cor")), QStringLiteral("2"));
}

TEST_F(WindowOptionsTest, EachSchemePaintsTheWindowKeypadTapeOperatorKeysAndDisplays)
{
    // Each scheme chosen after Green, so a part a scheme leaves alone shows Green's colour.
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // These are green's window, frame and operator key colours, which brown keeps.
    const QColor green[] = {QColor(255, 255, 0), QColor(192, 255, 192), QColor(128, 255, 255)};
    struct Case {
        int scheme;
        QColor window, frame, tape, operators, labels;
    };
    const std::vector<Case> cases = {
        {1, face, face, QColor(255, 255, 255), QColor(255, 255, 255), QColor(192, 255, 255)},
        {2, green[0], green[1], QColor(255, 192, 128), green[2], QColor(255, 224, 192)},
        {3, green[0], green[1], QColor(192, 255, 192), green[2], QColor(128, 255, 128)},
        {4, QColor(255, 192, 255), QColor(255, 128, 255), QColor(255, 255, 192), QColor(255, 192, 128),
         QColor(255, 255, 255)},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        // Green is reapplied before every case so that each scheme starts from the same colours.
        window->mnuCor3_Click();
        item(QStringLiteral("mnuCor%1").arg(c.scheme))->trigger();
        EXPECT_EQ(child<QWidget>(QStringLiteral("frmCalculaClient"))->palette().color(QPalette::Window),
                  c.window);
        EXPECT_EQ(frameColour(), c.frame);
        EXPECT_EQ(tapeColour(), c.tape);
        for (const char* op : {"chkDividir", "chkVezes", "chkMenos", "chkMais"}) {
            SCOPED_TRACE(op);
            // Both the key's normal colour and its BackOver colour must take the scheme's operator
            // colour.
            EXPECT_EQ(key(QString::fromLatin1(op))->BackColor(), fromQRgb(c.operators.rgb()));
            EXPECT_EQ(key(QString::fromLatin1(op))->BackOver(), fromQRgb(c.operators.rgb()));
        }
        // All three display labels share one colour.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(child<QLabel>(QStringLiteral("lblVisor(%1)").arg(i))->palette().color(QPalette::Window),
                      c.labels)
                << "label " << i;
        // Exactly one scheme item is marked.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(checked(QStringLiteral("mnuCor%1").arg(n).toLatin1().constData()), n == c.scheme);
        EXPECT_EQ(setting(QStringLiteral("Cor")), QString::number(c.scheme));
    }
}

TEST_F(WindowOptionsTest, EnterKeyIsTallerInLargeLettersAndKeepsItsShapeAcrossTheSwitch)
{
    open();
    XPButton* plus = key(QStringLiteral("chkMais"));
    XPButton* minus = key(QStringLiteral("chkMenos"));
    // Large letters are switched on before the Enter function, so the plus key is reshaped in the
    // large layout.
    window->mnuGrande_Click();
    item(QStringLiteral("mnuEnter"))->trigger();
    EXPECT_EQ(plus->geometry().top(), minus->geometry().top());
    // 1095 twips / 15 = 73 pixels.
    EXPECT_EQ(plus->geometry().height(), 73); // 1095 twips
    // A second click goes back to normal letters. The plus key must keep the Enter shape, at 675 /
    // 15 = 45 pixels.
    window->mnuGrande_Click();
    EXPECT_EQ(plus->geometry().top(), minus->geometry().top());
    EXPECT_EQ(plus->geometry().height(), 45); // 675 twips
    // Going back to "=" makes plus the same size as minus again and lines it up with the equals
    // key.
    item(QStringLiteral("mnuIgual"))->trigger();
    EXPECT_EQ(plus->geometry().size(), minus->geometry().size());
    EXPECT_EQ(plus->geometry().top(), key(QStringLiteral("chkIgual"))->geometry().top());
}

TEST_F(WindowOptionsTest, DoubleClickOnTheKeypadStepsThroughTheSchemes)
{
    open();
    auto* frame = child<QGroupBox>(QStringLiteral("fraTeclado"));
    // Starting from scheme 1 at a first start, each double click moves to the next scheme in the
    // order 2, 4, 3, 1.
    const std::vector<const char*> cycle = {"mnuCor2", "mnuCor4", "mnuCor3", "mnuCor1"};
    for (const char* expected : cycle) {
        SCOPED_TRACE(expected);
        // The click lands 3 pixels in from the frame's left and bottom edges.
        QTest::mouseDClick(frame, Qt::LeftButton, Qt::NoModifier, QPoint(3, frame->height() - 3));
        EXPECT_TRUE(checked(expected));
    }
}

TEST_F(WindowOptionsTest, EnterKeyFunctionReshapesThePlusKeyAndTellsOncePerRun)
{
    open();
    XPButton* plus = key(QStringLiteral("chkMais"));
    XPButton* minus = key(QStringLiteral("chkMenos"));
    // The plus key's ordinary geometry is kept so the switch back can be compared with it exactly.
    const QRect ordinary = plus->geometry();

    item(QStringLiteral("mnuEnter"))->trigger();
    EXPECT_TRUE(checked("mnuEnter"));
    EXPECT_EQ(plus->Caption(), QStringLiteral("EN TER"));
    EXPECT_EQ(plus->geometry().top(), minus->geometry().top());
    EXPECT_EQ(plus->geometry().height(), 45); // 675 twips
    // The first time the Enter function is switched on, message 14 is shown.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, messages->TextoRecurso(14));
    EXPECT_EQ(setting(QStringLiteral("CalcEnter")), QStringLiteral("True"));

    item(QStringLiteral("mnuIgual"))->trigger();
    EXPECT_EQ(plus->Caption(), QStringLiteral("+"));
    // Going back to "=" restores the exact ordinary place and size.
    EXPECT_EQ(plus->geometry(), ordinary);
    EXPECT_EQ(setting(QStringLiteral("CalcEnter")), QStringLiteral("False"));

    item(QStringLiteral("mnuEnter"))->trigger();
    // Switching it on again in the same run shows no second message.
    EXPECT_EQ(boxes.shown.size(), 1);
    // With Enter adding, Enter writes a line and "=" totals.
    for (char c : QByteArray("5\r"))
        QTest::keyClick(window.get(), c);
    EXPECT_TRUE(window->model().tape().endsWith(tapeLine(QStringLiteral("5,00"), QStringLiteral(" +"))));
}

TEST_F(WindowOptionsTest, AlwaysOnTopChangesTheShownWindowInPlace)
{
    open();
    // The native window id and position are kept to show that the change does not re-create or
    // move the window.
    const WId shownId = window->winId();
    const QPoint shownAt = window->pos();
    // Any hide on the way is the window going off the screen and back: the flicker.
    struct HideCounter : QObject {
        int hides = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide)
                ++hides;
            return false;
        }
    } counter;
    window->installEventFilter(&counter);
    // On-top is on by default, so the first trigger turns it off and the second turns it back on.
    for (bool onTop : {false, true}) {
        SCOPED_TRACE(onTop);
        item(QStringLiteral("mnuVisivel"))->trigger();
        EXPECT_EQ(checked("mnuVisivel"), onTop);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        ASSERT_NE(window->windowHandle(), nullptr);
        // The flag must also reach the native window, not only the widget's flags.
        EXPECT_EQ(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_EQ(setting(QStringLiteral("Visivel")),
                  onTop ? QStringLiteral("True") : QStringLiteral("False"));
        // The same native window stays up where it was: no re-creation, no flicker.
        EXPECT_EQ(window->winId(), shownId);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), shownAt);
        EXPECT_EQ(counter.hides, 0);
        EXPECT_TRUE(window->isActiveWindow());
    }
    // The filter is removed before the counter goes out of scope.
    window->removeEventFilter(&counter);
}

TEST_F(WindowOptionsTest, ToggleOptionsSaveTheirSettings)
{
    open();
    // Turning off always-on-top must leave the window shown.
    item(QStringLiteral("mnuVisivel"))->trigger();
    EXPECT_FALSE(checked("mnuVisivel"));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(setting(QStringLiteral("Visivel")), QStringLiteral("False"));
    EXPECT_TRUE(window->isVisible());

    item(QStringLiteral("mnuNumLock"))->trigger();
    EXPECT_TRUE(window->model().numLockOption());
    EXPECT_EQ(setting(QStringLiteral("NumLock2")), QStringLiteral("True"));

    // The owner-drawn menus change at the next start: the item keeps the setting and says so.
    EXPECT_TRUE(item(QStringLiteral("mnuXP"))->isEnabled());
    // Triggering the item saves "False" and shows message 218. The mark clears now, though the
    // menus only change at the next start.
    item(QStringLiteral("mnuXP"))->trigger();
    EXPECT_FALSE(checked("mnuXP"));
    EXPECT_EQ(setting(QStringLiteral("MenuXP")), QStringLiteral("False"));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, messages->TextoRecurso(218));

    item(QStringLiteral("mnuBackup"))->trigger();
    EXPECT_FALSE(checked("mnuBackup"));
    // Backup has no stored value yet; the last test shows that this value is kept until the window
    // closes.
    EXPECT_EQ(setting(QStringLiteral("Backup")), QStringLiteral("<missing>"));
}

TEST_F(WindowOptionsTest, StayInTrayItemAddsAndRemovesTheIconAndTheAutostartEntry)
{
    // An existing Run entry is stored first, so turning the tray option off must remove it.
    registry->GravarRegistro(values.ChaveReg + QStringLiteral("\\Run"), QStringLiteral("Quorvex"),
                             QStringLiteral("/opt/quorvela systray"), RawRegistry::kCurrentUser,
                             RawRegistry::kString);
    open();
    item(QStringLiteral("mnuFicar"))->trigger();
    EXPECT_FALSE(checked("mnuFicar"));
    // Turning the option off makes one tray call, with code 4.
    EXPECT_EQ(tray.sysTrayCalls, std::vector<int>{4});
    EXPECT_TRUE(registry
                    ->LerRegistro(values.ChaveReg + QStringLiteral("\\Run"), QStringLiteral("Quorvex"),
                                  RawRegistry::kCurrentUser)
                    .isEmpty());
    EXPECT_EQ(setting(QStringLiteral("FicarSystray")), QStringLiteral("False"));
    // The session's autostart file is the entry: it goes at once, and comes back only at the close.
    const QString autostart = registry->autostartPath();
    EXPECT_FALSE(QFile::exists(autostart));
    // Turning the option on again makes a tray call with code 3. The autostart file is not written
    // until the window closes.
    item(QStringLiteral("mnuFicar"))->trigger();
    EXPECT_EQ(tray.sysTrayCalls, (std::vector<int>{4, 3}));
    EXPECT_EQ(setting(QStringLiteral("FicarSystray")), QStringLiteral("True"));
    EXPECT_FALSE(QFile::exists(autostart));
    // The close writes a desktop entry that starts the program in the tray.
    window->close();
    QFile file(autostart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << autostart.toStdString();
    const QByteArray entry = file.readAll();
    EXPECT_TRUE(entry.contains("[Desktop Entry]")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("systray")) << entry.toStdString();
}

TEST_F(WindowOptionsTest, NumberFormatItemChecksItselfAndSaves)
{
    open();
    // The '+' key is pressed before the digits.
    QTest::keyClick(window.get(), '+');
    for (char c : QByteArray("1234,5"))
        QTest::keyClick(window.get(), c);
    // The tens digit of the index is the number of decimals: 10 shows "0,0" and 80 shows eight
    // decimals, so 30 shows 1234,5 as "1.234,500".
    item(QStringLiteral("mnuNumeral(30)"))->trigger();
    EXPECT_EQ(visor(0), QStringLiteral("1.234,500"));
    // Only item 30 of every format item is marked.
    for (int index : MainMenus::numeralIndexes())
        EXPECT_EQ(item(MainMenus::arrayName("mnuNumeral", index))->isChecked(), index == 30) << index;
    EXPECT_EQ(setting(QStringLiteral("Formato")), QStringLiteral("30"));
}

TEST_F(WindowOptionsTest, CopyCommandsPutTheDisplayOnTheClipboard)
{
    // Portuguese is chosen, so the amount in words is written in Portuguese.
    values.Idioma = 1;
    open();
    QTest::keyClick(window.get(), '+');
    for (char c : QByteArray("1234,5"))
        QTest::keyClick(window.get(), c);
    // The default format copies two decimals, and the model keeps what it last put on the
    // clipboard.
    item(QStringLiteral("mnuCopiar"))->trigger();
    EXPECT_EQ(clipboard.text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(window->model().ultimoClipboard(), QStringLiteral("1.234,50"));

    item(QStringLiteral("mnuExtenso"))->trigger();
    // The amount in words is copied inside parentheses, and an information box is shown.
    EXPECT_TRUE(clipboard.text().startsWith(QStringLiteral("(UM MIL")));
    EXPECT_TRUE(clipboard.text().endsWith(QLatin1Char(')')));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Information);
    // With the second argument true, 1.01 is spelled as currency in reais and centavos.
    EXPECT_EQ(window->ConverterExtenso(1.01, true), QStringLiteral("UM REAL E UM CENTAVO"));
}

TEST_F(WindowOptionsTest, GroupingFinishesTheCalculationAndAppendsItsSummary)
{
    open();
    // The keys type 5 and then "+", so grouping has an open calculation to finish.
    for (char c : QByteArray("5+"))
        QTest::keyClick(window.get(), c);
    item(QStringLiteral("mnuAgrupar"))->trigger();
    const QString tape = window->model().tape();
    // Grouping first writes a total line for the 5,00.
    const qsizetype totalAt = tape.indexOf(tapeLine(QStringLiteral("5,00"), QStringLiteral(" T")));
    ASSERT_GE(totalAt, 0) << tape.toStdString();
    // Tape lines are 28 characters wide. Skipping the total line and the line after it leaves a
    // summary of exactly nine lines, which ends with the block's end.
    const QString summary = tape.mid(totalAt + 28 + 28);
    EXPECT_EQ(summary.size(), 9 * 28) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(blockEnd()));
    // Grouping resets the counter to "000".
    EXPECT_EQ(window->model().counter(), QStringLiteral("000"));
}

TEST_F(WindowOptionsTest, UtilitiesItemPopsUpTheTrayTools)
{
    open();
    // The item makes the tray pop up its tools once.
    item(QStringLiteral("mnuUtil"))->trigger();
    EXPECT_EQ(tray.utilities, 1);
}

TEST_F(WindowOptionsTest, MarksFollowTheOptionsWhicheverWindowChangesThem)
{
    open();
    struct Case {
        Options::Key key;
        const char* item;
        // acts is true in every case listed, so each option is expected to show its mark and stay
        // enabled.
        bool acts; // false: its feature is not built yet, so it never shows a mark
    };
    const std::vector<Case> cases = {
        {Options::Key::Backup, "mnuBackup", true},      {Options::Key::NumLock2, "mnuNumLock", true},
        {Options::Key::Monitor, "mnuMonit", true},      {Options::Key::MenuXP, "mnuXP", true},
        {Options::Key::FicarSystray, "mnuFicar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each option is set on, off and on again, so the mark must follow changes in both
        // directions.
        for (bool on : {true, false, true}) {
            // The option is changed in the options store directly, not through the menu, and the
            // mark must still follow.
            options->setFlag(c.key, on);
            EXPECT_EQ(checked(c.item), on && c.acts);
            EXPECT_EQ(item(QString::fromLatin1(c.item))->isEnabled(), c.acts);
        }
    }
    // A scheme set as text moves the mark from scheme 1 to scheme 3.
    options->setText(Options::Key::Cor, QStringLiteral("3"));
    EXPECT_TRUE(checked("mnuCor3"));
    EXPECT_FALSE(checked("mnuCor1"));
}

TEST_F(WindowOptionsTest, ClicksFollowTheOptionsNotTheMarks)
{
    open();
    // A mark set by hand is no state: each click follows the option, not the mark.
    item(QStringLiteral("mnuNumLock"))->setChecked(true);
    item(QStringLiteral("mnuNumLock"))->trigger();
    EXPECT_EQ(setting(QStringLiteral("NumLock2")), QStringLiteral("True"));
    EXPECT_TRUE(window->model().numLockOption());
    EXPECT_TRUE(checked("mnuNumLock"));

    // Backup is on by default, so clearing its mark by hand and clicking turns the option off.
    item(QStringLiteral("mnuBackup"))->setChecked(false);
    item(QStringLiteral("mnuBackup"))->trigger();
    EXPECT_FALSE(window->model().backupEnabled());
    EXPECT_FALSE(checked("mnuBackup"));
    EXPECT_EQ(setting(QStringLiteral("Backup")), QStringLiteral("<missing>"))
        << "kept until the window closes";
}

} // namespace

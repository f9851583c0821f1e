#include "windowfixture.h"

#include "controls/xpbutton.h"
#include "controls/xpbuttonaccessible.h"
#include "core/keynames.h"
#include "mainwindow/calculatorlayout.h"
#include "mainwindow/calculatorwindowaccessible.h"
#include "mainwindow/mainwindownames.h"
#include "mainwindow/wrappingmenubar.h"
#include "mainwindow/wrappingmenubaraccessible.h"
#include "support/tabwalk.h"

#include <QAccessible>
#include <QMenuBar>

#include <functional>
#include <vector>

namespace
{

// The main window as a screen reader meets it, through the interfaces the program installs.
class WindowAccessibilityTest : public WindowFixture
{
protected:
    WindowAccessibilityTest()
    {
        XPButtonAccessible::install();
        WrappingMenuBarAccessible::install();
        CalculatorWindowAccessible::install();
    }

    QAccessibleInterface* face(QObject* object) const
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* key(const QString& name) const { return face(child<XPButton>(name)); }

    void chooseLanguage(int digit)
    {
        const std::function<void()> choose[] = {
            [this] { window->mnuPortuguese_Click(); }, [this] { window->mnuEnglish_Click(); },
            [this] { window->mnuSpanish_Click(); }, [this] { window->mnuFrench_Click(); }};
        choose[digit - 1]();
    }

    // Every interface below root, depth first, with its path of names.
    static void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*, int)>& visit,
                     int depth = 0)
    {
        visit(root, depth);
        for (int i = 0; i < root->childCount(); ++i) {
            if (QAccessibleInterface* c = root->child(i))
                walk(c, visit, depth + 1);
        }
    }
};

} // namespace

// The sign keys are named by what they do, in the chosen language, renamed when it changes;
// the digits by their captions; the memory's value is never a key's name.
TEST_F(WindowAccessibilityTest, KeysAreNamedButtonsInTheChosenLanguageNeverByTheMemory)
{
    open();
    struct Case {
        int language;
        QString key;
        const char* name;
    };
    const std::vector<Case> cases = {
        {2, KeyNames::kMais, "Plus"},
        {2, KeyNames::kDividir, "Divided by"},
        {2, KeyNames::kBack, "Erase last digit"},
        {2, QStringLiteral("MR"), "Memory recall"},
        {2, QStringLiteral("Mmais"), "Memory plus"},
        {2, KeyNames::num(7), "7"},
        {1, KeyNames::kMais, "Mais"},
        {1, QStringLiteral("MC"), "Limpar a memória"},
        {3, KeyNames::kIgual, "Igual"},
        {3, KeyNames::kCE, "Borrar la entrada"},
        {4, KeyNames::kVezes, "Fois"},
        {4, KeyNames::kNeg, "Changer le signe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " in language " + std::to_string(c.language));
        chooseLanguage(c.language);
        QAccessibleInterface* iface = key(c.key);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
    }

    chooseLanguage(2);
    QTest::keyClicks(child<QLineEdit>(MainWindowNames::kEntry), QStringLiteral("765"));
    key(QStringLiteral("Mmais"))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    const QString memory = child<QGroupBox>(MainWindowNames::kKeypad)->title().trimmed();
    ASSERT_FALSE(memory.isEmpty()) << "memory plus through the screen reader stores the value";
    for (const QString& name : CalculatorLayout::keyNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(key(name)->text(QAccessible::Name).contains(memory));
        EXPECT_FALSE(key(name)->text(QAccessible::Name).isEmpty());
    }
    EXPECT_EQ(face(child<QGroupBox>(MainWindowNames::kKeypad))->text(QAccessible::Description),
              QStringLiteral("Memory: ") + memory);
}

// A key pressed through its action does what a click does: digits reach the entry, = totals.
TEST_F(WindowAccessibilityTest, KeysPressedThroughTheirActionCalculate)
{
    open();
    chooseLanguage(2);
    auto press = [this](const QString& name) {
        key(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QApplication::processEvents();
    };
    for (const QString& name :
         {KeyNames::num(1), KeyNames::num(2), KeyNames::kMais, KeyNames::num(3), KeyNames::kIgual})
        press(name);
    EXPECT_EQ(visor(0), QStringLiteral("15,00"));
    EXPECT_TRUE(tapeShown().contains(QStringLiteral("15,00"))) << tapeShown().toStdString();
}

// The boxes have names and the displays descriptions in the chosen language; a display's name
// is the value it shows.
TEST_F(WindowAccessibilityTest, BoxesAreNamedAndDisplaysDescribedAndAnnounced)
{
    open();
    struct Case {
        int language;
        QString control;
        QAccessible::Text text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {2, MainWindowNames::kTape, QAccessible::Name, "Calculation tape"},
        {2, MainWindowNames::kEntry, QAccessible::Name, "Entry"},
        {2, MainWindowNames::visor(0), QAccessible::Description, "Display"},
        {2, MainWindowNames::visor(1), QAccessible::Description, "Counter"},
        {2, MainWindowNames::kKeypad, QAccessible::Name, "Keypad"},
        {1, MainWindowNames::visor(0), QAccessible::Description, "Visor"},
        {3, MainWindowNames::visor(1), QAccessible::Description, "Contador"},
        {4, MainWindowNames::kTape, QAccessible::Name, "Bande des calculs"},
        {4, MainWindowNames::visor(0), QAccessible::Description, "Affichage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.toStdString() + " in language " + std::to_string(c.language));
        chooseLanguage(c.language);
        QAccessibleInterface* iface = face(child<QWidget>(c.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(c.text).toStdString(), c.expected);
    }

    auto* display = child<QLabel>(MainWindowNames::visor(0));
    QTest::keyClicks(child<QLineEdit>(MainWindowNames::kEntry), QStringLiteral("4+"));
    EXPECT_EQ(face(display)->text(QAccessible::Name), display->text());
    EXPECT_EQ(display->text(), QStringLiteral("4,00"));
}

// The menus are met once, on one menu bar holding every offered menu with its items, their
// checks, states and shortcuts; the hidden bar the menus come from and the lines are not met.
TEST_F(WindowAccessibilityTest, MenusAreMetOnceOnOneMenuBar)
{
    open();
    chooseLanguage(2);
    window->resize(120, window->height()); // the titles wrap onto several lines
    QApplication::processEvents();
    auto* lines = child<WrappingMenuBar>(QStringLiteral("menuLines"));
    ASSERT_GT(lines->lineCount(), 1);

    int menuBars = 0;
    QStringList titles;
    QAccessibleInterface* bar = nullptr;
    walk(face(window.get()), [&](QAccessibleInterface* node, int) {
        if (node->role() == QAccessible::MenuBar) {
            ++menuBars;
            bar = node;
        }
    });
    EXPECT_EQ(menuBars, 1) << "one menu bar, not the hidden one or one per line";
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->object(), lines);
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* title = bar->child(i);
        EXPECT_EQ(title->role(), QAccessible::MenuItem);
        EXPECT_EQ(bar->indexOfChild(title), i);
        EXPECT_EQ(title->parent(), bar);
        EXPECT_FALSE(title->state().invisible);
        titles << title->text(QAccessible::Name);
    }
    QStringList expected;
    for (QAction* menuAction : lines->menus()) {
        if (menuAction->isVisible())
            expected << menuAction->text().remove(QLatin1Char('&'));
    }
    EXPECT_EQ(titles, expected);
    ASSERT_FALSE(titles.isEmpty());

    // Below a title: its menu, and the menu's items with their checks, states and shortcuts.
    struct ItemCase {
        const char* item;
        std::function<void(QAccessibleInterface*)> check;
    };
    QAction* tempo = item(MainWindowNames::kMenuTempo);
    QAction* undo = item(MainWindowNames::kMenuUndo);
    const std::vector<ItemCase> items = {
        {"mnuTempo",
         [&](QAccessibleInterface* f) {
             EXPECT_TRUE(f->state().checkable);
             EXPECT_EQ(f->state().checked, tempo->isChecked());
         }},
        {"mnuUndo", [&](QAccessibleInterface* f) { EXPECT_EQ(f->state().disabled, !undo->isEnabled()); }},
    };
    for (const ItemCase& c : items) {
        SCOPED_TRACE(c.item);
        QAction* action = item(QString::fromLatin1(c.item));
        ASSERT_NE(action, nullptr);
        QAccessibleInterface* found = nullptr;
        walk(bar, [&](QAccessibleInterface* node, int) {
            if (node->role() == QAccessible::MenuItem && node->object() == action)
                found = node;
        });
        ASSERT_NE(found, nullptr) << "the item is reached from the menu bar";
        EXPECT_EQ(found->text(QAccessible::Name), action->text().remove(QLatin1Char('&')));
        if (!action->shortcut().isEmpty()) {
            EXPECT_FALSE(found->text(QAccessible::Accelerator).isEmpty());
        }
        c.check(found);
    }
}

// Items offered in Portuguese only are hidden from the screen reader in the other languages,
// while their menu is open as much as while it is closed.
TEST_F(WindowAccessibilityTest, PortugueseOnlyItemsAreNotOfferedInOtherLanguages)
{
    open();
    QAccessibleInterface* bar = face(child<WrappingMenuBar>(QStringLiteral("menuLines")));
    ASSERT_NE(bar, nullptr);
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        chooseLanguage(language);
        for (const QString& name : MainMenus::portugueseOnlyItems()) {
            QAction* action = item(name);
            ASSERT_NE(action, nullptr) << name.toStdString();
            QMenu* holder = nullptr;
            for (QObject* o : action->associatedObjects()) {
                if (auto* m = qobject_cast<QMenu*>(o))
                    holder = m;
            }
            ASSERT_NE(holder, nullptr) << name.toStdString();
            holder->popup(window->geometry().center());
            QApplication::processEvents();
            bool offered = false;
            walk(bar, [&](QAccessibleInterface* node, int) {
                if (node->object() == action && !node->state().invisible)
                    offered = true;
            });
            holder->hide();
            EXPECT_EQ(offered, language == 1) << name.toStdString();
        }
    }
}

// Tab stops only on named controls of the main window: the entry, where typing goes (the keys
// have their keys on the keyboard, the tape its F2 and F3).
TEST_F(WindowAccessibilityTest, TabOrderVisitsOnlyNamedControls)
{
    open();
    chooseLanguage(2);
    child<QLineEdit>(MainWindowNames::kEntry)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const std::vector<TabStop> stops = walkTabOrder(*window);
    EXPECT_EQ(unnamedStops(stops), "") << describeStops(stops);
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.front().objectName, MainWindowNames::kEntry) << describeStops(stops);
}

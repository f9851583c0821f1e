/*
 * Checks whether loading the main window hands its menus to the owner-drawn menu control, PopMenu1
 * of officeMenus(). With owner drawing on, the control must hold one record per action and menu
 * with its current caption. It must also style the menus and the wrapped menu-bar lines, and carry
 * the icons and radio marks from MainMenus::officeMarks(), all of which must survive a language
 * change. With the debugar command line, a second instance or MenuXP off, the menus keep the
 * application's own style and the control records nothing.
 */
#include "windowfixture.h"

#include "controls/ownerdrawnmenus.h"
#include "controls/popmenustyle.h"
#include "mainwindow/wrappingmenubar.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

namespace
{

class WindowMenusTest : public WindowFixture
{
protected:
    PopMenu& control() { return window->officeMenus().PopMenu1(); }

    // Each action of the window's menus is recorded once, with the caption it shows now.
    void expectRecordsFollowTheMenus()
    {
        QStringList names;
        // Records are numbered from 1 to count().
        for (int i = 1; i <= control().count(); ++i) {
            const DadosItemMenu& record = control().item(i);
            names << record.name;
            // Captions are compared only for plain items; separators and items that open submenus
            // are skipped.
            if (record.action && !record.action->isSeparator() && !record.action->menu()) {
                EXPECT_EQ(record.caption, record.action->text()) << record.name.toStdString();
            }
        }
        for (QAction* action : window->menus().items())
            EXPECT_EQ(names.count(action->objectName()), 1) << action->objectName().toStdString();
        for (QMenu* menu : window->menus().menus()) {
            EXPECT_EQ(names.count(menu->objectName()), 1) << menu->objectName().toStdString();
            // An owner-drawn menu has its own style, not the application's.
            EXPECT_NE(menu->style(), QApplication::style()) << menu->objectName().toStdString();
        }
    }

    // The bar's lines show every title as the menu control measures it now, beside the room it
    // keeps (that they still wrap within the window is checked with the options).
    void expectTitlesDrawnByTheControl()
    {
        auto* lines = window->findChild<WrappingMenuBar*>(QStringLiteral("menuLines"));
        ASSERT_NE(lines, nullptr);
        auto* style = static_cast<PopMenuStyle*>(control().menuBarStyle());
        ASSERT_NE(style, nullptr);
        int shown = 0;
        for (QMenuBar* line : lines->findChildren<QMenuBar*>()) {
            // Lines that got no titles are skipped.
            if (line->actions().isEmpty())
                continue;
            EXPECT_EQ(line->style(), style);
            for (QAction* title : line->actions()) {
                SCOPED_TRACE(title->menu()->objectName().toStdString());
                int width = 0;
                int height = 0;
                // The control measures a title by its menu's pointer value, and the bar must give
                // the title that width plus the room the style keeps around each item.
                control().MedeItemMenu(reinterpret_cast<quintptr>(title->menu()), width, height);
                EXPECT_GT(width, 2);
                EXPECT_EQ(line->actionGeometry(title).width(), width + style->itemRoom());
                ++shown;
            }
        }
        EXPECT_EQ(shown, 4) << "the calculator, tape, settings and help menus";
    }

    void expectIconsAndMarks()
    {
        for (const auto& [name, image] : MainMenus::officeMarks().icons)
            EXPECT_EQ(control().ItemIcon(name), image) << name.toStdString();
        for (const QString& name : MainMenus::officeMarks().radios)
            EXPECT_TRUE(control().ItemRadio(name)) << name.toStdString();
        // mnuTempo has icon 4 but no radio mark, and mnuOcultar has no icon, shown as -1.
        EXPECT_FALSE(control().ItemRadio(QStringLiteral("mnuTempo")));
        EXPECT_EQ(control().ItemIcon(QStringLiteral("mnuTempo")), 4);
        EXPECT_EQ(control().ItemIcon(QStringLiteral("mnuOcultar")), -1);
    }
};

} // namespace

TEST_F(WindowMenusTest, LoadHandsTheMenusOverWithTheirIconsAndRadioMarks)
{
    load();
    ASSERT_TRUE(control().ownerDrawing());
    EXPECT_EQ(window->officeMenus().Image1().ImageCount(), 45);
    expectRecordsFollowTheMenus();
    expectTitlesDrawnByTheControl();
    expectIconsAndMarks();
}

TEST_F(WindowMenusTest, LanguageChangeRecaptionsAndKeepsIconsAndMarks)
{
    load();
    const int recorded = control().count();
    const QString english = control().item(control().MenuIndex(QStringLiteral("mnuLimpar"))).caption;
    // Switching language twice must add no records and must give mnuLimpar a caption other than
    // the one it had at load.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        window->mnuPortuguese_Click();
        EXPECT_EQ(control().count(), recorded) << "nothing recorded twice";
        EXPECT_NE(control().item(control().MenuIndex(QStringLiteral("mnuLimpar"))).caption, english);
        expectRecordsFollowTheMenus();
        expectTitlesDrawnByTheControl();
        expectIconsAndMarks();
    }
}

TEST_F(WindowMenusTest, PlainMenusWithDebugarASecondWindowOrTheOptionOff)
{
    struct Case {
        const char* name;
        const char* commandLine;
        const char* instanceMark;
        const char* menuXP;
    };
    const std::vector<Case> cases{
        {"debugar", "debugar", "1", "True"},
        {"second main window", "outra", "2", "True"},
        {"option off", "", "1", "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reloads with its own command line, instance mark and MenuXP setting, and the
        // language change must not turn owner drawing on.
        values.commandLine = QString::fromLatin1(c.commandLine);
        values.instanceMark = QString::fromLatin1(c.instanceMark);
        setting(QStringLiteral("MenuXP"), QString::fromLatin1(c.menuXP));
        load();
        window->mnuPortuguese_Click();
        EXPECT_FALSE(control().ownerDrawing());
        EXPECT_EQ(control().count(), 0);
        for (QMenu* menu : window->menus().menus())
            EXPECT_EQ(menu->style(), QApplication::style()) << menu->objectName().toStdString();
        EXPECT_EQ(control().menuBarStyle(), nullptr);
        // The plain bar lines are padded with a style sheet instead.
        for (QMenuBar* line :
             window->findChild<WrappingMenuBar*>(QStringLiteral("menuLines"))->findChildren<QMenuBar*>())
            EXPECT_FALSE(line->styleSheet().isEmpty()) << "Qt's own titles, padded";
    }
}

#include "windowfixture.h"

#include "controls/ownerdrawnmenus.h"

#include <QApplication>
#include <QMenu>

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
        for (int i = 1; i <= control().count(); ++i) {
            const DadosItemMenu& record = control().item(i);
            names << record.name;
            if (record.action && !record.action->isSeparator() && !record.action->menu())
                EXPECT_EQ(record.caption, record.action->text()) << record.name.toStdString();
        }
        for (QAction* action : window->menus().items())
            EXPECT_EQ(names.count(action->objectName()), 1) << action->objectName().toStdString();
        for (QMenu* menu : window->menus().menus()) {
            EXPECT_EQ(names.count(menu->objectName()), 1) << menu->objectName().toStdString();
            EXPECT_NE(menu->style(), QApplication::style()) << menu->objectName().toStdString();
        }
    }

    void expectIconsAndMarks()
    {
        for (const auto& [name, image] : MainMenus::officeMarks().icons)
            EXPECT_EQ(control().ItemIcon(name), image) << name.toStdString();
        for (const QString& name : MainMenus::officeMarks().radios)
            EXPECT_TRUE(control().ItemRadio(name)) << name.toStdString();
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
    expectIconsAndMarks();
}

TEST_F(WindowMenusTest, LanguageChangeRecaptionsAndKeepsIconsAndMarks)
{
    load();
    const int recorded = control().count();
    const QString english = control().item(control().MenuIndex(QStringLiteral("mnuLimpar"))).caption;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        window->mnuPortuguese_Click();
        EXPECT_EQ(control().count(), recorded) << "nothing recorded twice";
        EXPECT_NE(control().item(control().MenuIndex(QStringLiteral("mnuLimpar"))).caption, english);
        expectRecordsFollowTheMenus();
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
        values.commandLine = QString::fromLatin1(c.commandLine);
        values.instanceMark = QString::fromLatin1(c.instanceMark);
        setting(QStringLiteral("MenuXP"), QString::fromLatin1(c.menuXP));
        load();
        window->mnuPortuguese_Click();
        EXPECT_FALSE(control().ownerDrawing());
        EXPECT_EQ(control().count(), 0);
        for (QMenu* menu : window->menus().menus())
            EXPECT_EQ(menu->style(), QApplication::style()) << menu->objectName().toStdString();
    }
}

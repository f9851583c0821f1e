/*
 * Checks that the main window's tool menu items open their tool windows with the calculator window
 * as owner, and that the items are disabled when no tool windows are given. RecordingToolWindows
 * stands in for the tool windows: each call appends a name and the owner to opened, so a test can
 * see which items fired, in what order and over which window.
 */
#include "windowfixture.h"

namespace
{

// Records which tool window the menus opened, and over which window.
class RecordingToolWindows : public ToolWindows
{
public:
    void mnuJuro_Click(QWidget* owner, CalculatorPort&) override
    {
        opened.append({QStringLiteral("juro"), owner});
    }
    void mnuRegra_Click(QWidget* owner) override { opened.append({QStringLiteral("regra"), owner}); }
    void mnuConverte_Click(QWidget* owner) override { opened.append({QStringLiteral("converte"), owner}); }
    void mnuData_Click(QWidget* owner, CalculatorPort&) override
    {
        opened.append({QStringLiteral("data"), owner});
    }
    void mnuPromissoria_Click(QWidget* owner, CalculatorPort&) override
    {
        opened.append({QStringLiteral("promissoria"), owner});
    }

    QList<std::pair<QString, QWidget*>> opened;
};

class WindowToolCalculatorsTest : public WindowFixture
{
protected:
    RecordingToolWindows tools;
};

TEST_F(WindowToolCalculatorsTest, MenuItemsOpenTheirWindowsOverTheCalculator)
{
    // The recorder and the language are set before open(), which builds the window.
    toolWindows = &tools;
    values.Idioma = 1;
    frmCalcula& window = open();
    for (const char* name : {"mnuRegra", "mnuConverte", "mnuPromissoria"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(item(QString::fromLatin1(name))->isEnabled());
        item(QString::fromLatin1(name))->trigger();
    }
    // Three triggers must give exactly three entries, in the order the items were triggered.
    ASSERT_EQ(3, tools.opened.size());
    EXPECT_EQ(QStringLiteral("regra"), tools.opened[0].first);
    EXPECT_EQ(QStringLiteral("converte"), tools.opened[1].first);
    EXPECT_EQ(QStringLiteral("promissoria"), tools.opened[2].first);
    for (const auto& opened : tools.opened)
        EXPECT_EQ(&window, opened.second);
}

// No recorder is set here, so the items are disabled. QAction::trigger on a disabled action does
// nothing.
TEST_F(WindowToolCalculatorsTest, WithoutTheWindowsTheItemsAreNotOffered)
{
    open();
    for (const char* name : {"mnuRegra", "mnuConverte", "mnuPromissoria"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(item(QString::fromLatin1(name))->isEnabled());
        item(QString::fromLatin1(name))->trigger(); // nothing to open, nothing breaks
    }
}

} // namespace

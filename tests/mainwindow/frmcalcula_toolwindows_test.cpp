#include "core/calculatorport.h"
#include "mainwindow/toolwindows.h"
#include "windowfixture.h"

namespace
{

// Records each opening, with the calculator it was handed, and types into it as a tool does.
class FakeToolWindows : public ToolWindows
{
public:
    void mnuJuro_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        owners.append(owner);
        calculator.finishForToolWindow();
        calculator.setEntry(QStringLiteral("1.030,08"));
    }
    QList<QWidget*> owners;
};

class ToolWindowsTest : public WindowFixture
{
protected:
    frmCalcula& loadWith(ToolWindows* toolWindows)
    {
        window.reset();
        options = std::make_unique<Options>(*settings);
        options->load();
        MainWindowServices made = services();
        made.toolWindows = toolWindows;
        window = std::make_unique<frmCalcula>(made);
        window->Form_Load();
        return *window;
    }

    FakeToolWindows tools;
};

TEST_F(ToolWindowsTest, TheInterestItemIsOfferedOnlyWithItsWindow)
{
    loadWith(nullptr);
    EXPECT_FALSE(item(QStringLiteral("mnuJuro"))->isEnabled());
    loadWith(&tools);
    EXPECT_TRUE(item(QStringLiteral("mnuJuro"))->isEnabled());
}

TEST_F(ToolWindowsTest, TheInterestItemOpensItsWindowOverTheCalculator)
{
    frmCalcula& w = loadWith(&tools);
    for (char key : QByteArrayLiteral("12+3+"))
        if (key)
            w.model().typeKey(key);
    item(QStringLiteral("mnuJuro"))->trigger();
    ASSERT_EQ(tools.owners.size(), 1);
    EXPECT_EQ(tools.owners[0], &w);
    EXPECT_TRUE(tapeShown().contains(QStringLiteral("15,00 T"))) << "the window's calculator is this one's";
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtEntrada"))->text(), QStringLiteral("1.030,08"))
        << "what the tool leaves in the entry shows";
}

} // namespace

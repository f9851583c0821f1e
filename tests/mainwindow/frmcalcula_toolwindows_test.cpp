#include "core/calculatorport.h"
#include "mainwindow/toolwindows.h"
#include "windowfixture.h"

#include <QDialog>
#include <QTimer>

namespace
{

// A tool window that puts its block on the tape as it closes, whatever closes it.
class ClosingToolWindow : public ToolWindows
{
public:
    void mnuJuro_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        QDialog tool(owner);
        QObject::connect(&tool, &QDialog::finished, [&calculator] {
            calculator.appendToolBlock(QStringLiteral("               PLAN LINE "));
        });
        QTimer::singleShot(0, [this] {
            if (whileOpen)
                whileOpen();
        });
        // Whatever happens, the user closes it in the end (the test then fails rather than hangs).
        QTimer::singleShot(3000, &tool, &QDialog::reject);
        tool.exec();
    }
    void mnuData_Click(QWidget*, CalculatorPort&) override {}
    std::function<void()> whileOpen;
};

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
    void mnuData_Click(QWidget*, CalculatorPort&) override {}
    QList<QWidget*> owners;
};

class ToolWindowsTest : public WindowFixture
{
protected:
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

// Closing the program while the interest window is open closes that window first: its plan is
// in the saved tape.
TEST_F(ToolWindowsTest, UnloadingClosesAnOpenToolWindowBeforeTheTapeIsSaved)
{
    ClosingToolWindow closing;
    frmCalcula& w = loadWith(&closing);
    closing.whileOpen = [&w] { w.unload(); };
    item(QStringLiteral("mnuJuro"))->trigger();
    EXPECT_TRUE(stateBytes(statePath()).contains("PLAN LINE")) << stateBytes(statePath()).toStdString();
}

} // namespace

#include "core/calculatorport.h"
#include "mainwindow/toolwindows.h"
#include "windowfixture.h"

namespace
{

// Records each opening of the date calculator with what it was handed, and puts a summary on
// the tape as the window does when it closes.
class DateRecordingToolWindows : public ToolWindows
{
public:
    void mnuData_Click(QWidget* owner, CalculatorPort& calculator) override
    {
        owners.append(owner);
        calculator.finishForToolWindow();
        calculator.appendToTape(QStringLiteral("         [15/06/2010] -   \r\n"));
    }
    void mnuJuro_Click(QWidget*, CalculatorPort&) override {}
    QList<QWidget*> owners;
};

class DateMenuTest : public WindowFixture
{
protected:
    DateRecordingToolWindows tools;
};

TEST_F(DateMenuTest, TheDateItemIsOfferedOnlyWithItsWindow)
{
    loadWith(nullptr);
    EXPECT_FALSE(item(QStringLiteral("mnuData"))->isEnabled());
    loadWith(&tools);
    EXPECT_TRUE(item(QStringLiteral("mnuData"))->isEnabled());
}

TEST_F(DateMenuTest, TheDateItemOpensItsWindowOverThisCalculator)
{
    frmCalcula& w = loadWith(&tools);
    for (const char key : {'1', '2', '+', '3', '+'})
        w.model().typeKey(key);
    item(QStringLiteral("mnuData"))->trigger();
    ASSERT_EQ(tools.owners.size(), 1);
    EXPECT_EQ(tools.owners[0], &w);
    const QString tape = tapeShown();
    EXPECT_TRUE(tape.contains(QStringLiteral("15,00 T"))) << tape.toStdString();
    EXPECT_TRUE(tape.endsWith(QStringLiteral("[15/06/2010] -   \n"))) << tape.toStdString();
}

} // namespace

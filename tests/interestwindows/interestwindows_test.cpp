#include "windowfixture.h"

#include "interestwindows/interestwindows.h"

#include <QPushButton>
#include <QTimer>

#include <functional>
#include <vector>

namespace
{

// The menu item's procedure, with the modal windows it opens handled by the test from inside
// their own event loop.
class InterestWindowsTest : public WindowFixture
{
protected:
    // Runs the menu item; each step runs once the next modal window is up, gets it, and must close it.
    QStringList openFromMenu(const std::vector<std::function<void(FinancingWindow&)>>& steps)
    {
        QStringList opened;
        std::size_t next = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* shownWindow = qobject_cast<FinancingWindow*>(QApplication::activeModalWidget());
            if (!shownWindow || shownWindow->property("handled").toBool())
                return;
            shownWindow->setProperty("handled", true);
            opened << shownWindow->objectName();
            if (next < steps.size())
                steps[next++](*shownWindow);
            else
                shownWindow->close(); // not expected: the test fails on the names
        });
        poll.start();
        InterestWindows(fakes.services).mnuJuro_Click(nullptr, *port);
        return opened;
    }
};

TEST_F(InterestWindowsTest, TheMenuItemFinishesTheCalculationAndOpensTheUsersVariant)
{
    struct Case {
        int idioma;
        const char* formatoData;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {1, "dd/mm/yyyy", "frmJuro2"}, {1, "mm/dd/yyyy", "frmJuro"}, {2, "dd/mm/yyyy", "frmJuro"},
        {3, "dd/mm/yyyy", "frmJuro"},  {4, "dd/mm/yyyy", "frmJuro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idioma << " " << c.formatoData);
        values.Idioma = static_cast<quint8>(c.idioma);
        values.FormatoData = QString::fromLatin1(c.formatoData);
        calculator->mnuLimpar_Click();
        type("12+3+");
        const QStringList opened = openFromMenu({[this](FinancingWindow& w) {
            EXPECT_TRUE(tape().endsWith(QStringLiteral(" =========================\r\n")))
                << "the pending calculation is finished before the window shows";
            EXPECT_EQ(calculator->counter(), QStringLiteral("000"));
            w.close();
        }});
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.expected)});
        EXPECT_TRUE(tape().contains(QStringLiteral("                   15,00 T\r\n")));
    }
}

// "Modo Simples" closes frmJuro2, with its plan when it has one, and opens frmJuro from its
// own defaults.
TEST_F(InterestWindowsTest, TheSimpleModeButtonSwitchesToTheFirstVariant)
{
    values.Idioma = 1;
    const QStringList opened = openFromMenu({
        [this](FinancingWindow& w) {
            w.form().setText(FinancingForm::Box::txtValVista, QStringLiteral("1000"));
            w.form().setText(FinancingForm::Box::txtParcelas, QStringLiteral("2"));
            w.form().setText(FinancingForm::Box::txtJuroAp, QStringLiteral("2"));
            w.form().cmdCalcular_Click();
            ASSERT_EQ(w.form().calculatedState(), QStringLiteral("ok"));
            w.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        },
        [](FinancingWindow& w) {
            EXPECT_EQ(w.box(FinancingForm::Box::txtValVista)->text(), QString()) << "nothing is carried over";
            EXPECT_EQ(w.box(FinancingForm::Box::txtDias)->text(), QStringLiteral("30"));
            w.close();
        },
    });
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmJuro2"), QStringLiteral("frmJuro")}));
    EXPECT_EQ(tape().count(QStringLiteral("VALOR FINAL")), 1) << "frmJuro2's plan went onto the tape";
}

} // namespace

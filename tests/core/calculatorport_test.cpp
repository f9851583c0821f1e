/*
 * Drives the TapeTest calculator only through CalculatorPort, which wraps the model together with
 * a TapeSession and an AmountInWords. The tests check that key presses, entry text and tool blocks
 * reach the model, that each request moving the entry emits entrySelected once, and that amounts
 * are written in words in the user's language.
 */
#include "core/amountinwords.h"
#include "core/calculatorport.h"
#include "core/tapeline.h"
#include "core/tapesession.h"
#include "platform/filesystem.h"
#include "tapefixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// The calculator of TapeTest as another window sees it: through its port only.
class CalculatorPortTest : public TapeTest
{
protected:
    // Members are built in declaration order, and port takes session and words, so both must stay
    // declared before it.
    CalculatorPortTest()
        : session(*model, values, tapeMessages, numbers, tapeBoxes, clock, FileSystem::local()),
          words(values, numbers, tapeBoxes), port(*model, session, words)
    {
    }

    TapeSession session;
    AmountInWords words;
    CalculatorPort port;
};

TEST_F(CalculatorPortTest, AnotherWindowFinishesTheCalculationAndAppendsItsBlock)
{
    type("12+3+");
    // "=" sent through the port totals 12 + 3, which shows as 15,00.
    port.Form_KeyPress('=');
    EXPECT_EQ(port.display(), QStringLiteral("15,00"));

    port.setEntry(QStringLiteral("40"));
    EXPECT_EQ(model->entry(), QStringLiteral("40"));
    // The block is appended as a closed line and leaves the calculation cleared.
    port.appendToolBlock(QStringLiteral("                  100,00 "));
    EXPECT_TRUE(model->tape().endsWith(TapeLine::closed(QStringLiteral("                  100,00 "))));
    EXPECT_EQ(model->counter(), QStringLiteral("000")) << "the block ends with the calculation cleared";
}

TEST_F(CalculatorPortTest, EveryRequestThatMovesTheEntrySignalsIt)
{
    struct Case {
        const char* name;
        std::function<void()> request;
    };
    const std::vector<Case> cases = {
        {"key", [this] { port.Form_KeyPress('7'); }},
        {"entry", [this] { port.setEntry(QStringLiteral("5")); }},
        {"block", [this] { port.appendToolBlock(QStringLiteral(" x")); }},
        {"clear calculation", [this] { port.LimpaTudo(); }},
        {"before a tool window", [this] { port.finishForToolWindow(); }},
        {"clear tape", [this] { port.mnuLimpar_Click(); }},
        {"select entry", [this] { port.SelecionarEntrada(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh spy for each case makes the count cover only that one request.
        QSignalSpy selected(&port, &CalculatorPort::entrySelected);
        c.request();
        EXPECT_EQ(selected.count(), 1);
    }
}

TEST_F(CalculatorPortTest, AmountInWordsFollowsTheUsersLanguage)
{
    // The words follow the language id on the shared values, set here before the call. 1.01 splits
    // into one whole unit and one cent.
    values.IdLingua = 0x0416;
    EXPECT_EQ(port.ConverterExtenso(1.01, true), QStringLiteral("UM REAL E UM CENTAVO"));
}

} // namespace

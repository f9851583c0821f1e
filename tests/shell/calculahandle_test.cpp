#include "shell/calculahandle.h"

#include "core/calculatormodel.h"
#include "mainwindow/frmcalcula.h"
#include "mainwindow/tapeoutput.h"
#include "mainwindow/trayhost.h"
#include "platform/appvalues.h"
#include "platform/hotkey.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"
#include "support/fakeservices.h"

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

class QuietTray : public TrayHost
{
public:
    void fTraduzir() override {}
    void SysTray(int) override {}
    void AbrirUtil() override {}
    void mnuSair_Click() override {}
    void startBlink() override {}
    void hideTrayWindow() override {}
    bool trayAvailable() const override { return true; }
};

class CalculaHandleTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath("QVL.ini")};
    AppValues values;
    MessageTable messages{values};
    QuietTray tray;
    FakeServices fakes{settings, values, messages};
    FakeHotKey& hotKey = fakes.hotKey;

    void SetUp() override
    {
        values.CaminhoApp = dir.path() + QStringLiteral("/");
        values.DirWindows = values.CaminhoApp;
        values.FormatoData = QStringLiteral("dd/mm/yyyy");
        values.SepDecimal = QStringLiteral(",");
    }
};

TEST_F(CalculaHandleTest, HotKeyBringsTheFirstCopysWindowBackEvenAfterItClosedIntoTheTray)
{
    CalculaHandle handle(fakes.services, tray);
    ASSERT_TRUE(hotKey.callback) << "the first copy holds Ctrl+Shift+C from its start";
    EXPECT_FALSE(handle.isLoaded());

    hotKey.callback();
    ASSERT_TRUE(handle.isLoaded());
    EXPECT_TRUE(handle.window()->isVisible());

    // Stay-in-tray is on by default: closing only hides the calculator.
    handle.unload();
    EXPECT_FALSE(handle.isLoaded());
    ASSERT_TRUE(hotKey.callback) << "closing the window into the tray must not give up the key";
    hotKey.callback();
    EXPECT_TRUE(handle.isLoaded());
    EXPECT_TRUE(handle.window()->isVisible());
    EXPECT_EQ(hotKey.grabs, 1);
}

TEST_F(CalculaHandleTest, SecondWindowLeavesTheHotKeyToTheFirstCopy)
{
    values.instanceMark = QStringLiteral("2");
    CalculaHandle handle(fakes.services, tray);
    EXPECT_EQ(hotKey.grabs, 0);
}

TEST_F(CalculaHandleTest, WindowBuiltAheadIsLoadedOnlyWhenShownAndIsTheOneShown)
{
    std::unique_ptr<frmCalcula> prepared = CalculaHandle::prepareWindow(fakes.services, tray);
    QPointer<frmCalcula> built = prepared.get();
    CalculaHandle handle(fakes.services, tray, nullptr, std::move(prepared));
    // Until it is shown it is no loaded window: nothing to save and no calculator to offer.
    EXPECT_FALSE(handle.isLoaded());
    EXPECT_EQ(handle.calculator(), nullptr);
    EXPECT_TRUE(handle.saveStateNow());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.fita")}, QDir::Files).isEmpty());

    handle.showRestoreFocus();
    EXPECT_EQ(handle.window(), built.data());
    ASSERT_TRUE(handle.isLoaded());
    EXPECT_TRUE(handle.window()->isVisible());
    EXPECT_NE(handle.calculator(), nullptr);

    // Closed into the tray, it comes back as a fresh window, as one built at the first showing.
    handle.unload();
    EXPECT_FALSE(handle.isLoaded());
    handle.showRestoreFocus();
    EXPECT_TRUE(handle.isLoaded());
    EXPECT_TRUE(handle.window()->isVisible());
    EXPECT_EQ(hotKey.grabs, 1);
}

// Loaded ahead while the banner shows, the window is the running copy's loaded window before it
// is shown (its tape can be saved, its calculator offered), and showing it only shows it.
TEST_F(CalculaHandleTest, WindowLoadedAheadIsLoadedBeforeItIsShownAndShownAsItIs)
{
    std::unique_ptr<frmCalcula> prepared = CalculaHandle::prepareWindow(fakes.services, tray);
    QPointer<frmCalcula> built = prepared.get();
    CalculaHandle::loadAhead(*prepared);
    CalculaHandle handle(fakes.services, tray, nullptr, std::move(prepared));
    ASSERT_TRUE(handle.isLoaded());
    EXPECT_FALSE(built->isVisible());
    ASSERT_NE(handle.calculator(), nullptr);
    for (char c : QByteArray("12+"))
        QTest::keyClick(built.data(), c);

    handle.showRestoreFocus();
    EXPECT_EQ(handle.window(), built.data());
    EXPECT_TRUE(built->isVisible());
    EXPECT_TRUE(built->model().tape().contains(QStringLiteral("12,00")))
        << "the same loaded window, not a fresh one";
    EXPECT_EQ(hotKey.grabs, 1);
}

// A print to a port takes the window's events line by line. Closing the window into the tray
// and opening it again meanwhile (a second start does both) must neither delete the window
// under its print nor let the print run on for a window that is gone: the print stops at its
// line, and the old window goes once its print has returned.
TEST_F(CalculaHandleTest, ClosingAndReopeningDuringAPortPrintStopsThePrintAndKeepsTheOldWindowUntilItReturns)
{
    CalculaHandle handle(fakes.services, tray);
    handle.showRestoreFocus();
    QPointer<frmCalcula> printing = handle.window();
    for (char c : QByteArray("1+2+3+4+5+6+7+8+9+"))
        QTest::keyClick(printing.data(), c);
    fakes.boxes.input = QStringLiteral("LPT1");
    bool stillThereAfterReopening = false;
    fakes.ports.whileWriting = [&](int written) {
        // The tray's click (or a second start's request) comes as an event the print takes
        // after its second line; the print's later lines take whatever that event posted.
        if (written == 2) {
            QTimer::singleShot(0, [&] {
                handle.unload();
                handle.showRestoreFocus();
                // Whatever deletion that asked for comes due while the print runs on, as it
                // does under the program's own event loop.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
        }
    };

    // From a menu, as the user starts it: inside the program's event loop.
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        printing->mnuMatricial_Click();
        stillThereAfterReopening = !printing.isNull();
        loop.quit();
    });
    loop.exec();

    EXPECT_TRUE(stillThereAfterReopening) << "the window was deleted under its own print";
    EXPECT_EQ(fakes.ports.writes, 2) << "the print went on after its window was closed";
    EXPECT_EQ(fakes.ports.closes, 1);
    EXPECT_FALSE(
        fakes.boxes.texts().join(u'\n').contains(messages.TextoRecurso(TapeOutput::kSentToPrinterGroup)))
        << "a cancelled print is not reported as sent";
    ASSERT_TRUE(handle.isLoaded());
    EXPECT_NE(handle.window(), printing.data()) << "the reopened window is a fresh one";
    EXPECT_TRUE(handle.window()->isVisible());
    // Once nothing of it runs, the old window goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return printing.isNull(); }, 5 * CalculaHandle::kRetiredSweepMs));
}

} // namespace

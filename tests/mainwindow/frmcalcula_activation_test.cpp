/*
 * Tests when the main window counts as activated. An ActivationTracker built on the main window
 * turns each move of focus, and each showing or hiding, into Activate, Deactivate or None. The
 * window, when activated, focuses the entry, starts the clipboard monitor and records the
 * fixture's clock as lastActivation; when another window takes over, it stops the monitor. The
 * fixture's clock, clipboard, message boxes and tray fakes drive these effects, so each test sets
 * them before calling into the window.
 */
#include "windowfixture.h"

#include "mainwindow/activationtracker.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QWindow>

namespace
{

class WindowActivationTest : public WindowFixture
{
};

TEST_F(WindowActivationTest, TrackerRunsHandlersOnlyBetweenTheProgramsOwnWindows)
{
    QWindow main, tool, popup;
    popup.setFlags(Qt::Popup);
    QMessageBox box;
    // winId() gives the box a native window, so its windowHandle() below is not null.
    box.winId();
    QWidget marked;
    // The property makes this plain widget count as one of the program's boxes, like the
    // QMessageBox.
    marked.setProperty(ActivationTracker::kBoxProperty, true);
    marked.winId();
    using Change = ActivationTracker::Change;
    struct Step {
        const char* name;
        QWindow* focus; // nullptr: another program has the focus
        Change expected;
    };
    // Only leaving for a tool window of ours deactivates. Going to another program, the program's
    // own popup, message box or marked window, and coming back from them, changes nothing. After
    // the tool, returning from another program activates again.
    const std::vector<Step> steps = {
        {"main window first focused", &main, Change::Activate},
        {"to another program", nullptr, Change::None},
        {"back from the other program", &main, Change::None},
        {"its own popup menu", &popup, Change::None},
        {"its own message box", box.windowHandle(), Change::None},
        {"back from the message box", &main, Change::None},
        {"a window marked as a box", marked.windowHandle(), Change::None},
        {"back from the marked window", &main, Change::None},
        {"to a tool window of ours", &tool, Change::Deactivate},
        {"from the tool to another program", nullptr, Change::None},
        {"from another program straight to the main window", &main, Change::Activate},
        {"main window again", &main, Change::None},
    };
    ActivationTracker tracker(&main);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(tracker.focusMovedTo(step.focus), step.expected);
    }
}

// Focus is not moved, so only mainWindowShown and mainWindowHidden are judged.
TEST_F(WindowActivationTest, ShowingCountsAsActivationUnlessAnotherWindowOfOursIsActive)
{
    QWindow main, tool;
    ActivationTracker tracker(&main);
    // The tool holds the focus at showing, so showing is no activation.
    EXPECT_EQ(tracker.mainWindowShown(&tool), ActivationTracker::Change::None);
    EXPECT_EQ(tracker.mainWindowShown(nullptr), ActivationTracker::Change::Activate);
    // Showing already activated the window, so focus arriving on it adds nothing.
    EXPECT_EQ(tracker.focusMovedTo(&main), ActivationTracker::Change::None);
    tracker.mainWindowHidden();
    // Hiding resets the state, so the next showing counts again.
    EXPECT_EQ(tracker.mainWindowShown(&main), ActivationTracker::Change::Activate);
}

TEST_F(WindowActivationTest, ActivationFocusesTheEntryAndStartsTheMonitorAnotherWindowStopsIt)
{
    open();
    EXPECT_TRUE(window->clipboardMonitorRunning());
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("txtEntrada"))->hasFocus());

    QWidget tool;
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    EXPECT_FALSE(window->clipboardMonitorRunning());

    // Five seconds on, the re-activation is past the one-second guard and records the new time.
    clock.time = clock.time.addSecs(5);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->clipboardMonitorRunning());
    EXPECT_EQ(window->lastActivation(), clock.time);
}

TEST_F(WindowActivationTest, OpeningAndClosingABoxOfTheWindowIsNoActivation)
{
    open();
    for (char c : QByteArray("12+3+"))
        QTest::keyClick(window.get(), c);
    // The find's input box answers "3,00", the total of 1 and 2 that the tape holds.
    boxes.input = QStringLiteral("3,00");
    window->mnuLocalizar_Click();
    auto* tape = child<QPlainTextEdit>(QStringLiteral("txtFita"));
    ASSERT_EQ(tape->textCursor().selectedText(), QStringLiteral("3,00"));
    const std::optional<QTime> activated = window->lastActivation();

    // The find's own input box, as the desktop shows it: it takes the focus, then gives it back.
    clock.time = clock.time.addSecs(5);
    QInputDialog dialog(window.get());
    dialog.show();
    dialog.windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
    dialog.hide();
    window->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }));

    EXPECT_EQ(tape->textCursor().selectedText().toStdString(), "3,00") << "the found text stays selected";
    EXPECT_TRUE(tape->hasFocus());
    // The dialog's round trip left lastActivation unchanged, though the clock moved five seconds.
    EXPECT_EQ(window->lastActivation(), activated);
    EXPECT_TRUE(window->clipboardMonitorRunning());
}

TEST_F(WindowActivationTest, TwoActivationsWithinOneSecondRunTheSecondOnlyUpToTheGuard)
{
    open();
    clipboard.setText(QStringLiteral("some words"));
    // The guard goes by the clock's second: 0.100 and 0.900 share second 0, so the second call
    // keeps "some words". 1.000 is in second 1, only 900 ms after the first, and takes "other
    // words".
    clock.time = QTime(11, 0, 0, 100);
    window->Form_Activate();
    EXPECT_EQ(window->model().ultimoClipboard(), QStringLiteral("some words"));

    clipboard.setText(QStringLiteral("other words"));
    clock.time = QTime(11, 0, 0, 900);
    window->Form_Activate();
    EXPECT_EQ(window->model().ultimoClipboard(), QStringLiteral("some words"));

    clock.time = QTime(11, 0, 1);
    window->Form_Activate();
    EXPECT_EQ(window->model().ultimoClipboard(), QStringLiteral("other words"));
}

TEST_F(WindowActivationTest, NumericClipboardTextIsLeftForTheMonitorToJudge)
{
    open();
    window->model().setUltimoClipboard(QStringLiteral("before"));
    clipboard.setText(QStringLiteral("1.250,00"));
    // Ten seconds on puts this activation past the guard, so only the numeric text can keep the
    // old value.
    clock.time = clock.time.addSecs(10);
    window->Form_Activate();
    EXPECT_EQ(window->model().ultimoClipboard(), QStringLiteral("before"));
}

TEST_F(WindowActivationTest, MinimizedWindowIgnoresKeyDownHandling)
{
    open();
    window->showMinimized();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Esc closes only a window in its normal state.
    EXPECT_TRUE(window->isLoaded());
}

} // namespace

namespace
{

// Shown while no window of ours is active, the window is activated once it is on the screen,
// once; a change of window before then (another of ours taking over) decides instead.
TEST_F(WindowActivationTest, ShowingActivatesOnceUnlessAnotherWindowTookOverFirst)
{
    const struct {
        const char* name;
        bool deactivatedFirst;
        int activations;
        bool monitorRunning;
    } cases[] = {
        {"shown", false, 1, true},
        {"another window of ours took over", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        // Each hiding of the tray window counts one activation.
        tray.trayWindowHides = 0;
        window->show();
        if (c.deactivatedFirst)
            window->Form_Deactivate();
        // Activation waits until the window is on the screen; Form_Deactivate before then cancels
        // it.
        QTest::qWait(20);
        EXPECT_EQ(tray.trayWindowHides, c.activations);
        EXPECT_EQ(window->clipboardMonitorRunning(), c.monitorRunning);
        // Unloading lets the next case load a fresh window.
        window->unload();
    }
}

} // namespace

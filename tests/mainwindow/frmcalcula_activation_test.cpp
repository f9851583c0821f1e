#include "windowfixture.h"

#include "mainwindow/activationtracker.h"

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
    using Change = ActivationTracker::Change;
    struct Step {
        const char* name;
        QWindow* focus; // nullptr: another program has the focus
        Change expected;
    };
    const std::vector<Step> steps = {
        {"main window first focused", &main, Change::Activate},
        {"to another program", nullptr, Change::None},
        {"back from the other program", &main, Change::None},
        {"its own popup menu", &popup, Change::None},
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

TEST_F(WindowActivationTest, ShowingCountsAsActivationUnlessAnotherWindowOfOursIsActive)
{
    QWindow main, tool;
    ActivationTracker tracker(&main);
    EXPECT_EQ(tracker.mainWindowShown(&tool), ActivationTracker::Change::None);
    EXPECT_EQ(tracker.mainWindowShown(nullptr), ActivationTracker::Change::Activate);
    EXPECT_EQ(tracker.focusMovedTo(&main), ActivationTracker::Change::None);
    tracker.mainWindowHidden();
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

    clock.time = clock.time.addSecs(5);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(window->clipboardMonitorRunning());
    EXPECT_EQ(window->lastActivation(), clock.time);
}

TEST_F(WindowActivationTest, TwoActivationsWithinOneSecondRunTheSecondOnlyUpToTheGuard)
{
    open();
    clipboard.setText(QStringLiteral("some words"));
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

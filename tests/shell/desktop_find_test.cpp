#include "desktoprun.h"

#include <gtest/gtest.h>

namespace
{

QString line(const char* value)
{
    return QString::fromLatin1(value).rightJustified(24, QLatin1Char(' ')) + QStringLiteral(" +\r\n");
}

// F3 and Enter finds the text; F3 and Enter again (the box offers the same text) finds the next
// one; once there is none left the program says so. Closing the find's box must not count as
// coming back to the window, or the found text would lose its selection and the box its text.
TEST_F(DesktopRun, FindAdvancesThroughTheTapeUnderAWindowManager)
{
    makeUserFolders();
    writeTodaysTape(line("12.50") + line("7.00") + line("12.50"));
    startDesktop();
    ASSERT_FALSE(HasFatalFailure());

    launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});
    QString main;
    ASSERT_TRUE(waitFor([&] {
        const QStringList found = windowsNamed("^Quorvela$");
        main = found.value(0);
        return found.size() == 1;
    })) << "the main window never showed";
    x({"xdotool", "windowactivate", "--sync", main});
    ASSERT_TRUE(waitFor([&] { return activeWindow() == main; })) << "the main window never got the focus";

    struct Find {
        const char* typed; // nullptr: the box's own text is taken
        bool endOfSearch;
    };
    const std::vector<Find> finds = {{"12.50", false}, {nullptr, false}, {nullptr, true}};
    int round = 0;
    for (const Find& find : finds) {
        SCOPED_TRACE(testing::Message() << "find " << ++round);
        key("F3");
        ASSERT_TRUE(waitFor([&] { return activeName() == QLatin1String("Locate on List"); }))
            << "no find box; the active window is " << activeName().toStdString();
        const QString box = activeWindow();
        if (find.typed)
            x({"xdotool", "type", "--delay", "30", QString::fromLatin1(find.typed)});
        key("Return");
        ASSERT_TRUE(waitFor([&] { return activeWindow() != box; }));

        if (find.endOfSearch) {
            ASSERT_TRUE(waitFor([&] { return windowsNamed("^Quorvela$").size() == 2; }))
                << "no \"End of search\": the find did not go on from the text it had found";
            // The message shows first and takes the focus after: the window manager hands it
            // over once the box is mapped, and a key before that would go to the main window.
            EXPECT_TRUE(waitFor([&] { return activeWindow() != main; }))
                << "the message never took the focus from the main window";
            key("Return");
            ASSERT_TRUE(waitFor([&] { return activeWindow() == main; }));
        } else {
            ASSERT_TRUE(waitFor([&] { return activeWindow() == main; }));
            // The text was found: no message follows while the window keeps the focus.
            EXPECT_FALSE(waitFor([&] { return windowsNamed("^Quorvela$").size() > 1; }, 400))
                << "\"End of search\" came too early: the find started again from the tape's end";
        }
    }
}

} // namespace

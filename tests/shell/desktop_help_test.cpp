#include "desktoprun.h"

#include <gtest/gtest.h>

namespace
{

// Help's manual through the desktop's opener, as a user meets it: an opener that ends in failure
// (no browser set) is told in a message and the window stays; one that opened lets the window
// step aside. One still running when the program stops waiting counts as opened, but should it
// fail after all, the window comes back with the message.
TEST_F(DesktopRun, HelpTellsAnOpenerThatFailedAndStepsAsideOnlyForOneThatOpened)
{
    for (const char* sub : {"config", "data", "runtime", "bin"})
        QDir(root.path()).mkpath(sub);
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString opener = root.filePath("bin/xdg-open");
    const QString asked = root.filePath("asked.txt");
    const auto installOpener = [&](const QByteArray& ending) {
        QFile script(opener);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n%2\n")
                         .arg(asked, QString::fromUtf8(ending))
                         .toUtf8());
        script.close();
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    extraEnvironment.insert("PATH", root.filePath("bin") + u':' + qEnvironmentVariable("PATH"));
    startDesktop();
    ASSERT_FALSE(HasFatalFailure());
    launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});
    const QString main = settledMainWindow();
    ASSERT_FALSE(main.isEmpty());
    const auto iconic = [&] { return x({"xprop", "-id", main, "WM_STATE"}).contains("Iconic"); };

    // An opener that outlasts the program's patience: it ends only when the test says so.
    const QString go = root.filePath("go");
    const QByteArray outlasting =
        QStringLiteral("while [ ! -e '%1' ]; do sleep 0.1; done; ").arg(go).toUtf8();
    struct Case {
        const char* name;
        QByteArray ending;
        bool opened;
        bool stepsAsideFirst; // the opener outlasts the program's patience
    };
    const Case cases[] = {
        {"no browser set", "exit 3", false, false},
        {"no browser set, found after the patience", outlasting + "exit 3", false, true},
        {"opened", "exit 0", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(installOpener(c.ending));
        QFile::remove(asked);
        QFile::remove(go);
        key("F1");
        // The tips' box, titled with the version: Yes, to see the manual.
        ASSERT_TRUE(waitFor([&] { return activeName().contains(QStringLiteral("Quorvela  -  9.0")); }))
            << "the tips did not come up; active: " << activeName().toStdString();
        key("Return");
        ASSERT_TRUE(waitFor([&] { return QFile::exists(asked); })) << "the opener was never asked";
        if (c.stepsAsideFirst)
            EXPECT_TRUE(waitFor(iconic)) << "the window did not step aside";
        if (c.opened)
            continue;
        QFile signal(go);
        ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
        ASSERT_TRUE(waitFor([&] { return windowsNamed("^Quorvela$").size() == 2; }))
            << "no message that the browser could not be opened; the window is "
            << (iconic() ? "minimized" : "as it was");
        EXPECT_FALSE(iconic()) << "the window is aside though nothing opened";
        // The message takes the focus once mapped; Enter closes it.
        ASSERT_TRUE(waitFor([&] { return activeWindow() != main; }));
        key("Return");
        ASSERT_TRUE(waitFor([&] { return activeWindow() == main; })) << "the message did not close";
    }
}

} // namespace

// The installed program (prefix /usr under a DESTDIR) started on a desktop of its own: it comes
// up with its window class and icon for the desktop file, and prints through its module from the
// private library folder, to a private CUPS queue whose PDF is read back.
#include "packaging/installation.h"
#include "shell/privatecups.h"

#include "platform/desktopentry.h"

#include <QStandardPaths>

namespace
{

using InstalledProgram = PrivateCups;

TEST_F(InstalledProgram, StartsWithItsWindowClassAndIconAndPrintsThroughItsModule)
{
    for (const char* tool : {"cupsd", "lpadmin", "Xvfb", "openbox", "xdotool", "xprop", "pdftotext"}) {
        EXPECT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                                    {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                         .isEmpty())
            << tool
            << " is missing (Debian: cups-daemon, cups-client, xvfb, openbox, xdotool, x11-utils, "
               "poppler-utils)";
    }
    ASSERT_NO_FATAL_FAILURE(requirePdfQueue());
    Installation installation;
    installation.install();
    ASSERT_TRUE(installation.installed) << installation.log.toStdString();
    const QString program = installation.path(QStringLiteral("usr/bin/quorvela"));
    // Nothing of the build folder beside it: the module can only come from the installation.
    ASSERT_FALSE(QFileInfo::exists(installation.path(QStringLiteral("usr/bin/libquorvela-printing.so"))));

    for (const char* sub : {"config", "data", "runtime"})
        QDir(root.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(path(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_NO_FATAL_FAILURE(startScheduler());
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    ASSERT_NO_FATAL_FAILURE(writeTodaysTape(QStringLiteral("                   21.00 +\r\n"
                                                           "                   21.00 =\r\n")));
    QProcess* running = launch(program, {});

    const QString window = settledMainWindow();
    ASSERT_FALSE(window.isEmpty());
    // The desktop ties the window to the installed desktop file by its class.
    const QString windowClass = x({"xprop", "-id", window, "WM_CLASS"});
    EXPECT_TRUE(windowClass.endsWith("\"" + DesktopEntry::kProgramWindowClass + "\""))
        << windowClass.toStdString();
    EXPECT_TRUE(x({"xprop", "-id", window, "_NET_WM_ICON"}).contains("Icon ("))
        << "the window carries its picture";

    key(QStringLiteral("ctrl+p"));
    QString text;
    ASSERT_NO_FATAL_FAILURE(readPrintedPdf(QStringLiteral("21.00 ="), text));
    EXPECT_TRUE(text.contains(QStringLiteral("21.00 +"))) << text.toStdString();
    EXPECT_TRUE(waitFor([&] { return windowsNamed(QStringLiteral("^Quorvela$")).size() == 2; }, 10000))
        << "the \"sent to printer\" box did not come up";
    EXPECT_EQ(running->state(), QProcess::Running);
    key(QStringLiteral("Return"));
}

} // namespace

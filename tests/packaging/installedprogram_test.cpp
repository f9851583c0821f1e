// The installed program (prefix /usr under a DESTDIR) started on a desktop of its own: it comes
// up with its window class and icon for the desktop file, prints through its module from the
// private library folder (to a private CUPS queue whose PDF is read back), and its Help opens
// the installed manual in the desktop's browser (a stand-in the desktop is told to use).
#include "packaging/installation.h"
#include "shell/privatecups.h"

#include "imagelist/editor/imagelisteditornames.h"
#include "platform/desktopentry.h"
#include "support/requiredtools.h"

#include <QStandardPaths>
#include <QTextStream>

namespace
{

using InstalledProgram = PrivateCups;

TEST_F(InstalledProgram, StartsWithItsWindowClassAndIconAndPrintsThroughItsModule)
{
    EXPECT_TRUE(toolsPresent({"cupsd", "lpadmin", "Xvfb", "openbox", "xdotool", "xprop", "pdftotext"},
                             "cups-daemon, cups-client, xvfb, openbox, xdotool, x11-utils, poppler-utils"));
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

using InstalledHelp = DesktopRun;

TEST_F(InstalledHelp, TipsAnsweredYesOpenTheInstalledManualInTheDesktopsBrowser)
{
    ASSERT_TRUE(toolsPresent({"Xvfb", "openbox", "xdotool", "xprop", "xdg-open"},
                             "xvfb, openbox, xdotool, x11-utils, xdg-utils"));
    Installation installation;
    installation.install();
    ASSERT_TRUE(installation.installed) << installation.log.toStdString();

    // The desktop's browser for web pages: a script that notes what it was asked to open.
    for (const char* sub : {"config", "data/applications", "runtime"})
        QDir(root.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString opened = root.filePath("opened.txt");
    const QString browser = root.filePath("browser.sh");
    const auto write = [](const QString& file, const QString& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
        f.write(text.toUtf8());
    };
    write(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + opened + "'\n");
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(root.filePath("data/applications/stand-in-browser.desktop"),
          "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + browser + " %u\nMimeType=text/html;\n");
    write(root.filePath("config/mimeapps.list"),
          "[Default Applications]\ntext/html=stand-in-browser.desktop\n");

    ASSERT_NO_FATAL_FAILURE(startDesktop());
    launch(installation.path(QStringLiteral("usr/bin/quorvela")), {});
    const QString window = settledMainWindow();
    ASSERT_FALSE(window.isEmpty());

    key(QStringLiteral("F1"));
    // The tips' box, titled with the version, in front: Yes, to see the manual.
    ASSERT_TRUE(waitFor([&] { return activeName().contains(QStringLiteral("Quorvela  -  9.0")); }))
        << "the tips did not come up; active: " << activeName().toStdString();
    key(QStringLiteral("Return"));

    QString asked;
    EXPECT_TRUE(waitFor([&] {
        QFile f(opened);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        asked = QString::fromUtf8(f.readAll()).trimmed();
        return !asked.isEmpty();
    })) << "the browser was never asked to open anything; windows named Quorvela (a second one is a "
           "message): "
        << windowsNamed(QStringLiteral("^Quorvela$")).size() << "; the program said: "
        << QString::fromLocal8Bit(started.back()->readAllStandardError()).toStdString();
    EXPECT_TRUE(asked.endsWith(installation.path(QStringLiteral("usr/share/doc/quorvela/manual.html"))))
        << asked.toStdString();
}

using InstalledEditor = DesktopRun;

// The image list editor is a program of its own: its window's class is not the calculator's, so
// the desktop neither groups it under the calculator's launcher nor gives it that icon.
TEST_F(InstalledEditor, HasAWindowClassOfItsOwn)
{
    ASSERT_TRUE(toolsPresent({"Xvfb", "openbox", "xdotool", "xprop"}, "xvfb, openbox, xdotool, x11-utils"));
    Installation installation;
    installation.install();
    ASSERT_TRUE(installation.installed) << installation.log.toStdString();
    for (const char* sub : {"config", "data", "runtime"})
        QDir(root.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    launch(installation.path(QStringLiteral("usr/bin/qil-editor")), {});
    QStringList windows;
    ASSERT_TRUE(waitFor([&] {
        windows = windowsNamed(QStringLiteral(" - Image List Editor$"));
        return !windows.isEmpty();
    })) << "the editor's window never showed";
    const QString windowClass = x({"xprop", "-id", windows.first(), "WM_CLASS"});
    EXPECT_TRUE(windowClass.endsWith("\"" + ImageListEditorNames::kApplicationName + "\""))
        << windowClass.toStdString();
    EXPECT_FALSE(windowClass.contains("\"" + DesktopEntry::kProgramWindowClass + "\""))
        << windowClass.toStdString();
}

} // namespace

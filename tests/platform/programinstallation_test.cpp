/*
 * Checks how ProgramInstallation, given the program's bin folder, finds the printing module and
 * the manual pages in an installed tree or a build folder. It also checks how
 * DesktopEntry::forProgram builds the program's own entry. Layout lays out each tree as empty
 * files in a temporary folder. The entry's Icon is a name when the tree's share/ is among
 * XDG_DATA_DIRS, the svg's path when it is not, and absent when no picture exists.
 */
#include "platform/desktopentry.h"
#include "platform/programinstallation.h"

#include "support/printers.h"
#include "support/scopedenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A folder laid out as the program finds its files: installed (<prefix>/bin beside
// <prefix>/lib/quorvela and <prefix>/share) or as the build folder (the module beside the program).
class Layout
{
public:
    // Installed puts the module under lib/quorvela, BuildFolder puts it beside the program in bin,
    // and ProgramOnly has the program alone, with no share/.
    enum class Kind { Installed, BuildFolder, ProgramOnly };

    // Every kind has bin/quorvela; the manuals and the svg icon exist only for Installed and
    // BuildFolder.
    explicit Layout(Kind kind)
    {
        touch("bin/quorvela");
        if (kind == Kind::Installed)
            touch("lib/quorvela/libquorvela-printing.so");
        if (kind == Kind::BuildFolder)
            touch("bin/libquorvela-printing.so");
        if (kind != Kind::ProgramOnly) {
            touch("share/doc/quorvela/manual.html");
            touch("share/doc/quorvela/manual.pt.html");
            touch("share/icons/hicolor/scalable/apps/quorvela.svg");
        }
    }

    // Gives absolute paths under the temporary root, so expected values compare equal to what the
    // code under test builds.
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    QString bin() const { return path(QStringLiteral("bin")); }

private:
    void touch(const char* relative)
    {
        const QString file = m_root.filePath(QString::fromLatin1(relative));
        // QFile does not create folders, so the parents are made first; opening for writing then
        // leaves an empty file.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << relative;
    }

    // Holds the temporary folder, and every file under it, for as long as the Layout lives.
    QTemporaryDir m_root;
};

TEST(ProgramInstallation, FindsModuleAndManualRelativeToTheProgramInstalledOrInTheBuildFolder)
{
    struct Case {
        const char* name;
        Layout::Kind kind;
        bool installed;
        const char* module; // relative to the layout's root
        bool manual;
    };
    const std::vector<Case> cases = {
        {"installed", Layout::Kind::Installed, true, "lib/quorvela/libquorvela-printing.so", true},
        {"build folder", Layout::Kind::BuildFolder, false, "bin/libquorvela-printing.so", true},
        // Nothing around: the module is looked for beside the program, and its loader says
        // what is missing; help says that the manual is not there.
        {"program alone", Layout::Kind::ProgramOnly, false, "bin/libquorvela-printing.so", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh layout for each case, so files of one kind never show up in the next.
        const Layout layout(c.kind);
        const ProgramInstallation installation(layout.bin());
        EXPECT_EQ(installation.installed(), c.installed);
        // Even with no module anywhere, the path beside the program is returned, not an empty
        // string.
        EXPECT_EQ(installation.printingModule(), layout.path(QString::fromLatin1(c.module)));
        // true gives manual.pt.html and false gives manual.html; both are empty when share/ is
        // missing.
        EXPECT_EQ(installation.manualPage(true),
                  c.manual ? layout.path(QStringLiteral("share/doc/quorvela/manual.pt.html")) : QString());
        EXPECT_EQ(installation.manualPage(false),
                  c.manual ? layout.path(QStringLiteral("share/doc/quorvela/manual.html")) : QString());
    }
}

TEST(ProgramInstallation, ProgramsOwnEntries_CarryTheInstalledIconCategoriesAndWindowClass)
{
    struct Case {
        const char* name;
        Layout::Kind kind;
        bool shareIsSearched; // the layout's share/ is among the desktop's data folders
        bool expectedName;    // Icon=quorvela; else the picture's path, or none without one
    };
    const std::vector<Case> cases = {
        {"installed where the desktop looks", Layout::Kind::Installed, true, true},
        {"installed elsewhere", Layout::Kind::Installed, false, false},
        {"build folder", Layout::Kind::BuildFolder, true, false},
        {"no picture", Layout::Kind::ProgramOnly, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Layout layout(c.kind);
        ScopedEnvironment env;
        // For example "<root>/share/:/usr/share" when the layout is searched, or "/usr/share"
        // alone when it is not.
        env.set("XDG_DATA_DIRS",
                (c.shareIsSearched ? layout.path(QStringLiteral("share/")) + QStringLiteral(":") : QString())
                        .toUtf8() +
                    "/usr/share");
        const QString picture = layout.path(QStringLiteral("share/icons/hicolor/scalable/apps/quorvela.svg"));
        // A bare icon name only when installed where the desktop looks; installed elsewhere and
        // the build folder fall back to the svg path; ProgramOnly has no Icon line.
        const QString expectedIcon = c.expectedName                        ? QStringLiteral("quorvela")
                                     : c.kind == Layout::Kind::ProgramOnly ? QString()
                                                                           : picture;

        // The program followed by its "systray" argument, as autostart starts it.
        const DesktopEntry entry =
            DesktopEntry::forProgram({layout.path(QStringLiteral("bin/quorvela")), "systray"});

        // Exec is built with the same execLine and escapeValue helpers, so this test checks which
        // lines appear and their order, while quoting is tested elsewhere.
        QString expected = QStringLiteral("[Desktop Entry]\nType=Application\nName=Quorvela\nExec=") +
                           DesktopEntry::escapeValue(DesktopEntry::execLine(
                               {layout.path(QStringLiteral("bin/quorvela")), QStringLiteral("systray")})) +
                           QLatin1Char('\n');
        expected += QStringLiteral("TryExec=") +
                    DesktopEntry::escapeValue(layout.path(QStringLiteral("bin/quorvela"))) +
                    QLatin1Char('\n');
        if (!expectedIcon.isEmpty())
            expected += QStringLiteral("Icon=") + expectedIcon + QLatin1Char('\n');
        // The fixed tail written in this order whatever the layout, with Terminal=false last.
        expected +=
            QStringLiteral("Categories=Utility;Calculator;\nStartupWMClass=Quorvela\nTerminal=false\n");
        EXPECT_EQ(entry.text(), expected);
    }
}

} // namespace

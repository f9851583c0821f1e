// The build installed into a folder of its own (prefix /usr under a DESTDIR): every file where
// the program and the desktop look for it, the desktop file and metainfo passing the desktop's
// own validators, and the uninstallation removing what was installed.
#include "packaging/installation.h"

#include "platform/desktopentry.h"
#include "platform/programinstallation.h"
#include "support/printers.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

namespace
{

// Installs the build once for the whole suite, so every test reads one shared DESTDIR tree. The
// uninstall test empties that tree and is declared last; gtest runs tests in declaration order
// unless shuffled.
class InstallationTest : public testing::Test
{
protected:
    // A failed install is not reported here. It is kept in installed and log, so that each test's
    // SetUp stops with the install's output.
    static void SetUpTestSuite()
    {
        s_installation = new Installation;
        s_installation->install();
    }
    // Deleting the Installation deletes its QTemporaryDir, which removes the whole installed tree.
    static void TearDownTestSuite()
    {
        delete s_installation;
        s_installation = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_installation->installed) << "cmake --install failed:\n"
                                               << s_installation->log.toStdString();
    }

    static QString path(const QString& relative) { return s_installation->path(relative); }
    // A file that cannot be opened fails the test but still returns an empty string, so the
    // caller's checks on its text fail as well instead of crashing.
    static QString readText(const QString& relative)
    {
        QFile file(path(relative));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        return QString::fromUtf8(file.readAll());
    }
    // FAIL() returns only from this helper, so the test goes on already marked failed; the later
    // run of the missing tool then returns -1.
    static void requireTool(const char* tool, const char* package)
    {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            FAIL() << tool << " is missing (Debian: " << package << ")";
    }

    // Shared by every test of the suite, and null outside the suite's run.
    static inline Installation* s_installation = nullptr;
};

TEST_F(InstallationTest, EveryFile_LiesWhereTheProgramAndTheDesktopLookForIt)
{
    QStringList expected = {
        "usr/bin/quorvela",
        "usr/bin/qil-editor",
        "usr/lib/quorvela/libquorvela-app.so",
        "usr/lib/quorvela/libquorvela-printing.so",
        "usr/share/applications/quorvela.desktop",
        "usr/share/metainfo/org.quorvela.Quorvela.metainfo.xml",
        "usr/share/icons/hicolor/scalable/apps/quorvela.svg",
        "usr/share/man/man1/quorvela.1.gz",
        "usr/share/man/man1/qil-editor.1.gz",
        "usr/share/doc/quorvela/manual.html",
        "usr/share/doc/quorvela/manual.pt.html",
        "usr/share/doc/quorvela/README.md",
        "usr/share/doc/quorvela/copyright",
        "usr/share/doc/quorvela/changelog.Debian.gz",
    };
    // Each path is relative to DESTDIR, as a package would lay it out under /.
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo::exists(path(file))) << file.toStdString() << " was not installed";
    EXPECT_TRUE(QFileInfo(path("usr/bin/quorvela")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(path("usr/bin/libquorvela-printing.so")))
        << "the module belongs in the private library folder, not among the programs";

    // The program finds its module and its manual from where it was installed.
    const ProgramInstallation installation(path("usr/bin"));
    // ProgramInstallation is given the program's folder inside DESTDIR, so every path it derives
    // must come out under that same DESTDIR, not under /usr.
    EXPECT_TRUE(installation.installed());
    EXPECT_EQ(installation.printingModule(), path("usr/lib/quorvela/libquorvela-printing.so"));
    EXPECT_EQ(installation.manualPage(true), path("usr/share/doc/quorvela/manual.pt.html"));
    EXPECT_EQ(installation.manualPage(false), path("usr/share/doc/quorvela/manual.html"));

    // The run path names the private library folder, relative to the program wherever it lies.
    QString dynamic;
    // readelf -d prints the dynamic section. $ORIGIN must stay literal there, because the loader
    // resolves it at run time from the program's own folder.
    ASSERT_EQ(Installation::run("readelf", {"-d", path("usr/bin/quorvela")}, &dynamic), 0)
        << dynamic.toStdString();
    EXPECT_TRUE(dynamic.contains("[$ORIGIN/../lib/quorvela]")) << dynamic.toStdString();
}

TEST_F(InstallationTest, ThemeIcons_HaveTheSizeTheirFolderNames)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage icon(path(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/quorvela.png").arg(size)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_TRUE(icon.hasAlphaChannel());
        // The bottom-left pixel: for size 16 this is (0, 15).
        EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0) << "a corner stays transparent";
        // The centre column, three quarters down, by integer division: (8, 12) for 16, (11, 16)
        // for 22.
        EXPECT_GT(qAlpha(icon.pixel(size / 2, size * 3 / 4)), 0) << "the calculator's body is painted";
    }
    const QString svg = readText("usr/share/icons/hicolor/scalable/apps/quorvela.svg");
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
}

TEST_F(InstallationTest, DesktopFile_PassesItsValidatorAndMatchesTheProgramsOwnEntries)
{
    requireTool("desktop-file-validate", "desktop-file-utils");
    const QString file = path("usr/share/applications/quorvela.desktop");
    QString said;
    EXPECT_EQ(Installation::run("desktop-file-validate", {file}, &said), 0) << said.toStdString();
    // A zero exit alone is not enough, because any printed line, hint or warning, fails too.
    EXPECT_TRUE(said.trimmed().isEmpty()) << said.toStdString();

    const QString text = readText("usr/share/applications/quorvela.desktop");
    // Returns what follows "key=" on the first line that starts with it, so Name[pt]= never
    // matches Name, and a missing key gives an empty string.
    const auto value = [&text](const QString& key) {
        for (const QString& line : text.split('\n')) {
            if (line.startsWith(key + '='))
                return line.mid(key.size() + 1);
        }
        return QString();
    };
    EXPECT_EQ(value("Exec"), "quorvela");
    EXPECT_EQ(value("Icon"), ProgramInstallation::kIconName);
    EXPECT_EQ(value("StartupWMClass"), DesktopEntry::kProgramWindowClass);
    // The program's categories are joined with ';' and closed by one more, so two categories A and
    // B give A;B;.
    EXPECT_EQ(value("Categories"), DesktopEntry::programCategories().join(';') + ";");
    for (const char* language : {"pt", "es", "fr"}) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(text.contains(QStringLiteral("\nName[%1]=").arg(language))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\nComment[%1]=").arg(language))) << text.toStdString();
    }
}

TEST_F(InstallationTest, ProgramsOwnMenuAndAutostartEntries_PassTheValidatorToo)
{
    requireTool("desktop-file-validate", "desktop-file-utils");
    struct Case {
        const char* name;
        QStringList exec;
        QString workingFolder;
    };
    // The cases put a space and a literal $HOME in the working folder, and quotes and an
    // apostrophe in the program's path. The entry must quote or escape these for the validator to
    // pass it.
    const std::vector<Case> cases = {
        {"menu shortcut of the installed program", {path("usr/bin/quorvela")}, path("home/ana/data $HOME/")},
        {"autostart, hidden in the tray", {path("usr/bin/quorvela"), "systray"}, {}},
        {"program in a folder with quotes", {path("opt/it's \"q\"/quorvela")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopEntry entry = DesktopEntry::forProgram(c.exec);
        entry.setWorkingFolder(c.workingFolder);
        // Every case overwrites the same file. It lies outside usr/, so the uninstall test's walk
        // of usr/ never sees it.
        const QString file = s_installation->destdir.filePath("entries/quorvela.desktop");
        QString error;
        ASSERT_TRUE(entry.write(file, &error)) << error.toStdString();
        QString said;
        EXPECT_EQ(Installation::run("desktop-file-validate", {file}, &said), 0) << said.toStdString();
        EXPECT_TRUE(said.trimmed().isEmpty()) << said.toStdString() << "\n" << entry.text().toStdString();
    }
}

// The menu shortcut an installed program makes takes the installed entry's place in the menu:
// it says all the installed entry says, in every language, and starts the program it names.
TEST_F(InstallationTest, InstalledProgramsShortcut_CarriesEveryKeyOfTheInstalledEntry)
{
    const QString program = path("usr/bin/quorvela");
    // Lines are compared whole, with empty lines dropped. So each key=value of the installed entry
    // must appear in the shortcut character for character.
    const QStringList shortcut = DesktopEntry::forProgram({program}).text().split('\n', Qt::SkipEmptyParts);
    const QStringList installed =
        readText("usr/share/applications/quorvela.desktop").split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(installed.isEmpty());
    for (const QString& line : installed) {
        const QString key = line.section('=', 0, 0);
        // Group headers are skipped, and so are Exec and Icon; Exec is checked below against the
        // program's full path.
        if (line.startsWith('[') || key == "Exec" || key == "Icon")
            continue;
        EXPECT_TRUE(shortcut.contains(line)) << line.toStdString() << " not in:\n"
                                             << shortcut.join('\n').toStdString();
    }
    EXPECT_TRUE(shortcut.contains("Exec=" + program));
    EXPECT_TRUE(shortcut.contains("TryExec=" + program));
    for (const char* language : {"pt", "es", "fr"}) {
        // filter matches by substring, so exactly one translated line per language is required and
        // a duplicate fails.
        EXPECT_EQ(shortcut.filter(QStringLiteral("Comment[%1]=").arg(language)).size(), 1) << language;
        EXPECT_EQ(shortcut.filter(QStringLiteral("Keywords[%1]=").arg(language)).size(), 1) << language;
    }
}

TEST_F(InstallationTest, Metainfo_PassesItsValidatorWithAndWithoutScreenshots)
{
    requireTool("appstreamcli", "appstream");
    QString said;
    EXPECT_EQ(Installation::run(
                  "appstreamcli",
                  {"validate", "--no-net", path("usr/share/metainfo/org.quorvela.Quorvela.metainfo.xml")},
                  &said),
              0)
        << said.toStdString();

    // A build told where docs/ is published lists each of its pictures under that address.
    const QStringList pictures = QDir(QVL_SOURCE_DIR "/docs").entryList({"*.png"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(pictures.isEmpty());
    // Written at the DESTDIR root, outside usr/, so it is neither installed content nor seen by
    // the uninstall walk.
    const QString withScreenshots = s_installation->destdir.filePath("org.quorvela.Quorvela.metainfo.xml");
    // cmake takes -D values only before -P. The version, date and base are fixed test inputs, and
    // SCREENSHOTS is a CMake list of file names joined with ';'.
    ASSERT_EQ(Installation::run(
                  QVL_CMAKE,
                  {"-DTEMPLATE=" QVL_SOURCE_DIR "/packaging/org.quorvela.Quorvela.metainfo.xml.in",
                   "-DOUTPUT=" + withScreenshots, "-DPROJECT_VERSION=1.2.3", "-DQVL_RELEASE_DATE=2026-12-13",
                   "-DSCREENSHOT_BASE=https://pictures.test/docs/", "-DSCREENSHOTS=" + pictures.join(';'),
                   "-P", QVL_SOURCE_DIR "/packaging/metainfo.cmake"},
                  &said),
              0)
        << said.toStdString();
    EXPECT_EQ(Installation::run("appstreamcli", {"validate", "--no-net", withScreenshots}, &said), 0)
        << said.toStdString();
    QFile xml(withScreenshots);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    // Each picture's file name must appear after the base given above, inside an image element.
    for (const QString& picture : pictures)
        EXPECT_TRUE(text.contains("<image>https://pictures.test/docs/" + picture + "</image>"))
            << picture.toStdString();
}

TEST_F(InstallationTest, ManualPagesAndManual_DescribeEveryWordOfTheCommandLine)
{
    requireTool("man", "man-db");
    // The words checked in the rendered page and in both HTML manuals, taken as they stand.
    const QStringList words = {"systray", "fechar", "atualiza", "outra", "tempo", "debugar"};
    for (const QString page : {"quorvela.1.gz", "qil-editor.1.gz"}) {
        SCOPED_TRACE(page.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A fixed width keeps the rendering independent of the terminal, so a word is not
        // hyphenated across a line break and missed by contains.
        env.insert("MANWIDTH", "80");
        // One locale for man's output and warnings, whatever the machine's own.
        env.insert("LC_ALL", "C.UTF-8");
        QString said;
        QProcess man;
        man.setProcessEnvironment(env);
        // -l reads the given file instead of searching the manual path, and --warnings sends the
        // formatter's warnings to standard error.
        man.start("man", {"--warnings", "-l", path("usr/share/man/man1/" + page)});
        ASSERT_TRUE(man.waitForFinished(30000));
        EXPECT_EQ(man.exitCode(), 0);
        const QString warnings = QString::fromLocal8Bit(man.readAllStandardError());
        EXPECT_TRUE(warnings.trimmed().isEmpty()) << warnings.toStdString();
        const QString text = QString::fromLocal8Bit(man.readAllStandardOutput());
        // Only the main program's page must hold the words; the editor's page is checked only for
        // a clean exit and no warnings.
        if (page == QLatin1String("quorvela.1.gz")) {
            for (const QString& word : words)
                EXPECT_TRUE(text.contains(word)) << word.toStdString() << " not in the manual page";
        }
    }
    // In the HTML manuals each word must be marked as code, not just appear in running text.
    for (const QString manual : {"manual.html", "manual.pt.html"}) {
        SCOPED_TRACE(manual.toStdString());
        const QString html = readText("usr/share/doc/quorvela/" + manual);
        for (const QString& word : words)
            EXPECT_TRUE(html.contains("<code>" + word + "</code>")) << word.toStdString();
        EXPECT_TRUE(html.contains("make uninstall")) << "installing and removing are told";
    }
    // Both manuals are for the program's users, with its limits; the developers' material (the
    // tests, the fuzzing, the code's layout) stays in the README.
    const QString english = readText("usr/share/doc/quorvela/manual.html");
    const QString portuguese = readText("usr/share/doc/quorvela/manual.pt.html");
    EXPECT_TRUE(english.contains("<h2>What it does not do</h2>"));
    EXPECT_TRUE(portuguese.contains("<h2>O que ele não faz</h2>"));
    for (const char* developers :
         {"make test", "gtest_filter", "make fuzz", "How the code is laid out", "ctest"}) {
        EXPECT_FALSE(english.contains(QLatin1String(developers))) << developers;
        EXPECT_FALSE(portuguese.contains(QLatin1String(developers))) << developers;
    }
}

// The manual pages name the manual where their installation put it, and carry the one version
// of the program, as the metainfo does.
TEST_F(InstallationTest, ManualPagesNameTheManualUnderTheirPrefixAndTheVersion)
{
    // A second installation with its own temporary DESTDIR and prefix /opt/quorvela. It shows that
    // the manual's path in the page follows the prefix rather than being fixed at /usr.
    Installation elsewhere;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), elsewhere.destdir.path());
    QString said;
    ASSERT_EQ(
        Installation::run(QVL_CMAKE, {"--install", QVL_BUILD_DIR, "--prefix", "/opt/quorvela"}, &said, env),
        0)
        << said.toStdString();
    struct Case {
        const char* name;
        QString page;
        QString manual;
    };
    const std::vector<Case> cases = {
        {"prefix /usr", path("usr/share/man/man1/quorvela.1.gz"), "/usr/share/doc/quorvela/manual.html"},
        {"prefix /opt/quorvela", elsewhere.path("opt/quorvela/share/man/man1/quorvela.1.gz"),
         "/opt/quorvela/share/doc/quorvela/manual.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        // gzip -dc writes the page's roff source to standard output.
        ASSERT_EQ(Installation::run("gzip", {"-dc", c.page}, &text), 0) << text.toStdString();
        // .I sets its argument in italics, so the path must stand alone on its own line.
        EXPECT_TRUE(text.contains("\n.I " + c.manual + "\n")) << text.toStdString();
        // The .TH header names the title and section 1. Its first line must also carry the version
        // as one quoted argument.
        EXPECT_TRUE(text.startsWith(".TH QUORVELA 1 ")) << text.left(80).toStdString();
        EXPECT_TRUE(text.section('\n', 0, 0).contains("\"Quorvela " QVL_VERSION "\""))
            << text.section('\n', 0, 0).toStdString();
    }
    // The metainfo's release must carry the same QVL_VERSION as the pages.
    EXPECT_TRUE(readText("usr/share/metainfo/org.quorvela.Quorvela.metainfo.xml")
                    .contains("<release version=\"" QVL_VERSION "\""));
}

TEST_F(InstallationTest, Uninstall_RemovesEveryInstalledFileAndThePrivateFolders)
{
    // The manifest as an installation writes it: every file with its DESTDIR.
    QStringList files;
    // Hidden files are included too. Each is listed with its full DESTDIR path, one per line, with
    // a final newline.
    QDirIterator it(path("usr"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    ASSERT_FALSE(files.isEmpty());
    const QString manifest = s_installation->destdir.filePath("installed-files.txt");
    QFile out(manifest);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((files.join('\n') + '\n').toUtf8());
    out.close();
    // Something of another program's in a shared folder stays.
    QFile other(path("usr/bin/other-program"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    QString said;
    ASSERT_EQ(Installation::run(QVL_CMAKE,
                                {"-DMANIFEST=" + manifest, "-P", QVL_SOURCE_DIR "/packaging/uninstall.cmake"},
                                &said),
              0)
        << said.toStdString();

    QStringList left;
    QDirIterator after(path("usr"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (after.hasNext())
        left << after.next();
    // Only the file absent from the manifest may remain; the folders are checked separately below.
    EXPECT_EQ(left, QStringList{path("usr/bin/other-program")});
    EXPECT_FALSE(QFileInfo::exists(path("usr/lib/quorvela")));
    EXPECT_FALSE(QFileInfo::exists(path("usr/share/doc/quorvela")));
    // usr/bin still holds the other program's file, so that folder stays while the emptied private
    // folders go.
    EXPECT_TRUE(QFileInfo::exists(path("usr/bin")));

    // Uninstalling again finds nothing to remove and is no error; no record at all is one.
    EXPECT_EQ(Installation::run(
                  QVL_CMAKE, {"-DMANIFEST=" + manifest, "-P", QVL_SOURCE_DIR "/packaging/uninstall.cmake"}),
              0);
    // ".none" names a manifest that does not exist, which must make the script fail, unlike a
    // manifest whose files are already gone.
    EXPECT_NE(Installation::run(QVL_CMAKE, {"-DMANIFEST=" + manifest + ".none", "-P",
                                            QVL_SOURCE_DIR "/packaging/uninstall.cmake"}),
              0);
}

} // namespace

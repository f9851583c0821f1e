/*
 * Checks RawRegistry, which keeps registry-style values in sections of a settings file, named by
 * key path and root digit. LerRegistro reads a value, GravarRegistro writes one with a type, and
 * ApagarRegistro deletes one. Root 7 maps to HKEY_CURRENT_USER and 8 to HKEY_CLASSES_ROOT, while 0
 * and 3 give no section. Writing the value Quorvex under kRunKey in root 7 also writes an
 * autostart desktop entry that starts the program given to the constructor, and deleting it
 * removes the file. The last tests check DesktopEntry's own text, escaping and XDG paths.
 */
#include "platform/desktopentry.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"

#include "support/desktopexec.h"
#include "support/printers.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace
{

// Passed to RawRegistry; the Run key below it is the one whose Quorvex value becomes the autostart
// file.
const QString kChaveReg = QStringLiteral("Software\\Quorvela");
const QString kRunKey = QStringLiteral("Software\\Quorvela\\Run");

// "<no file>" makes a missing file fail the comparison visibly, instead of matching an empty text.
QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    return QString::fromUtf8(file.readAll());
}

class RawRegistryTest : public testing::Test
{
protected:
    // m_dir is declared before the other members, so its path exists when the store and
    // autostartFile() use it.
    RawRegistryTest()
        : m_store(m_dir.path() + "/QVL.ini"),
          m_registry(m_store, kChaveReg, "/opt/quorvela/quorvela", autostartFile())
    {
    }

    // Lies inside the temporary folder, so no real autostart entry is touched; its autostart/
    // folder is not made here, so the registry must create it.
    QString autostartFile() const { return m_dir.path() + "/autostart/quorvela.desktop"; }

    QTemporaryDir m_dir;
    SettingsStore m_store;
    RawRegistry m_registry;
};

TEST_F(RawRegistryTest, DataOnDriveA_WritesNothing)
{
    struct Case {
        const char* name;
        QString data;
        int type;
        bool written;
    };
    const std::vector<Case> cases = {
        {"program on drive A", "A:\\quorvela.exe systray", RawRegistry::kString, false},
        {"drive A inside the text", "run A:\\x", RawRegistry::kString, false},
        {"drive A with number type", "A:\\1", RawRegistry::kNumber, false},
        {"lower-case drive a", "a:\\quorvela.exe systray", RawRegistry::kString, true},
        {"drive A without backslash", "A:/x", RawRegistry::kString, true},
    };
    // Each case writes its own value name, v1, v2 and so on, so a case that writes nothing reads
    // empty rather than an earlier case's data.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("v%1").arg(++n);
        m_registry.GravarRegistro("Software\\Test", name, c.data, 7, c.type);
        // An upper-case "A:\" anywhere in the data blocks the write, whatever the type; lower-case
        // "a:\" and "A:/" are written.
        EXPECT_EQ(m_registry.LerRegistro("Software\\Test", name, 7), c.written ? c.data : QString());
    }
    // None of these writes is the Run value, and the blocked ones write nothing at all, so no
    // autostart file appears.
    EXPECT_FALSE(QFile::exists(autostartFile()));
}

TEST_F(RawRegistryTest, ValueTypes_StringAsGivenNumberOnlyWhenItConverts)
{
    struct Case {
        const char* name;
        QString data;
        int type;
        QString read;
    };
    // Type 1 keeps the text as given; any other type reads it as a 32-bit number after trimming
    // blanks, with halves going to even. "&H" is hex taken as signed, so &HFFFFFFFF is -1; text
    // that does not read, or 2^32 and more, stores nothing.
    const std::vector<Case> cases = {
        {"text, type 1", "1", 1, "1"},
        {"number, type 4", "1", 4, "1"},
        {"number with blanks", " 42 ", 4, "42"},
        {"text keeps its blanks", " 42 ", 1, " 42 "},
        {"half rounds to even", "2.5", 4, "2"},
        {"hex", "&HFF", 4, "255"},
        {"hex all bits", "&HFFFFFFFF", 4, "-1"},
        {"negative", "-5", 4, "-5"},
        {"any other type is a number", "7", 3, "7"},
        {"letters with type 4", "abc", 4, ""},
        {"empty with type 4", "", 4, ""},
        {"too big for 32 bits", "4294967296", 4, ""},
        {"text with comma and zero", QStringLiteral("ab, c") + QChar(0) + "tail", 1, "ab, c"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("v%1").arg(++n);
        m_registry.GravarRegistro("Software\\Test", name, c.data, 7, c.type);
        EXPECT_EQ(m_registry.LerRegistro("Software\\Test", name, 7), c.read);
    }
}

TEST_F(RawRegistryTest, NumberThatDoesNotConvert_LeavesTheOldValue)
{
    m_registry.GravarRegistro(kChaveReg + "\\Policies\\System", "NoSecCPL", "1", 7, 4);
    m_registry.GravarRegistro(kChaveReg + "\\Policies\\System", "NoSecCPL", "sim", 7, 4);
    // A number that does not convert leaves the earlier "1" in place instead of clearing it.
    EXPECT_EQ(m_registry.LerRegistro(kChaveReg + "\\Policies\\System", "NoSecCPL", 7), "1");
}

TEST_F(RawRegistryTest, MissingValuesKeysAndRoots_ReadEmpty)
{
    m_registry.GravarRegistro("Control Panel\\Desktop", "MenuShowDelay", "10", 7, 1);
    EXPECT_EQ(m_registry.LerRegistro("Control Panel\\Desktop", "MenuShowDelay", 7), "10");
    EXPECT_EQ(m_registry.LerRegistro("Control Panel\\Desktop", "Other", 7), "");
    EXPECT_EQ(m_registry.LerRegistro("Control Panel\\Nowhere", "MenuShowDelay", 7), "");
    // The same path under root 6 is a separate section and does not see the root 7 value.
    EXPECT_EQ(m_registry.LerRegistro("Control Panel\\Desktop", "MenuShowDelay", 6), "") << "other root";
    m_registry.GravarRegistro("Software\\Test", "x", "1", 3, 1);
    // Root digit 3 maps to no section, so the write has nowhere to land and the read finds
    // nothing.
    EXPECT_EQ(m_registry.LerRegistro("Software\\Test", "x", 3), "") << "root digit 3 is no root";
}

TEST_F(RawRegistryTest, PathsAndNames_MatchWithoutRegardToCase)
{
    m_registry.GravarRegistro(kChaveReg + "\\Policies\\Explorer", "NoSetFolders", "1", 7, 4);
    EXPECT_EQ(m_registry.LerRegistro("software\\QUORVELA\\policies\\explorer", "nosetfolders", 7), "1");
    // Deleting with a path and name in other cases still finds the value.
    m_registry.ApagarRegistro("SOFTWARE\\Quorvela\\Policies\\Explorer", "NOSETFOLDERS", 7);
    EXPECT_EQ(m_registry.LerRegistro(kChaveReg + "\\Policies\\Explorer", "NoSetFolders", 7), "");
}

TEST_F(RawRegistryTest, DeleteOfMissingValue_ChangesNothingElse)
{
    m_registry.GravarRegistro(kChaveReg + "\\Policies\\System", "NoDispCPL", "1", 7, 4);
    // A missing name, a missing key and root 9 all miss, so the stored value survives all three
    // deletes.
    m_registry.ApagarRegistro(kChaveReg + "\\Policies\\System", "NoSuchValue", 7);
    m_registry.ApagarRegistro("Software\\NoSuchKey", "NoDispCPL", 7);
    m_registry.ApagarRegistro(kChaveReg + "\\Policies\\System", "NoDispCPL", 9);
    EXPECT_EQ(m_registry.LerRegistro(kChaveReg + "\\Policies\\System", "NoDispCPL", 7), "1");
}

TEST_F(RawRegistryTest, Values_LiveInTheSettingsFileUnderTheirKeyPath)
{
    m_registry.GravarRegistro("Control Panel\\Desktop", "MenuShowDelay", "10", 7, 1);
    m_registry.GravarRegistro("Software\\Empty", "", "default value", 7, 1);
    // A second store on the same file shows the values reached the file, not only memory.
    SettingsStore reread(m_store.path());
    // The section is "Registro\" plus the root's name and the key path, and the value name is the
    // setting's name.
    EXPECT_EQ(reread.GetSetting("Registro\\HKEY_CURRENT_USER\\Control Panel\\Desktop", "MenuShowDelay", "-"),
              "10");
    RawRegistry other(reread, kChaveReg, "/x", autostartFile());
    // An empty value name is kept like any other name and reads back through another RawRegistry.
    EXPECT_EQ(other.LerRegistro("Software\\Empty", "", 7), "default value");
    // Leading and trailing backslashes are dropped and a doubled one becomes single; root 0 gives
    // an empty section.
    EXPECT_EQ(RawRegistry::sectionFor("\\Software\\\\Quorvela\\", 7),
              "Registro\\HKEY_CURRENT_USER\\Software\\Quorvela");
    EXPECT_EQ(RawRegistry::sectionFor("Software", 8), "Registro\\HKEY_CLASSES_ROOT\\Software");
    EXPECT_EQ(RawRegistry::sectionFor("Software", 0), "");
}

TEST_F(RawRegistryTest, OtherValuesThanTheRunEntry_WriteNoAutostartFile)
{
    // Only the name Quorvex, in root 7, under exactly this Run key writes the entry; a different
    // name, root 6 or another Run key writes none.
    m_registry.GravarRegistro(kRunKey, "Other", "/x systray", 7, 1);
    m_registry.GravarRegistro(kRunKey, "Quorvex", "/x systray", 6, 1);
    m_registry.GravarRegistro("Software\\Elsewhere\\Run", "Quorvex", "/x systray", 7, 1);
    EXPECT_FALSE(QFile::exists(autostartFile()));
}

struct AutostartCase {
    const char* name;
    QString program;
    // This is the raw file text: desktop-entry quoting is applied first and string escaping
    // second, so a backslash in a quoted argument doubles twice. The path a\b becomes a\\b inside
    // the quotes, then a\\\\b in the file; the C++ literal shows each of those backslashes escaped
    // again.
    QString execValue; // as it stands in the file
};

TEST(AutostartEntry, RunValue_WritesAnEntryThatStartsExactlyThisProgram)
{
    const std::vector<AutostartCase> cases = {
        {"plain path", "/opt/quorvela/quorvela", "/opt/quorvela/quorvela systray"},
        {"blanks", "/home/ana/My Apps/quorvela", "\"/home/ana/My Apps/quorvela\" systray"},
        {"quotes", "/home/o'neil/\"x\"/quorvela", "\"/home/o'neil/\\\\\"x\\\\\"/quorvela\" systray"},
        {"dollar", "/home/u/$HOME/quorvela", "\"/home/u/\\\\$HOME/quorvela\" systray"},
        {"backslash", "/home/u/a\\b/quorvela", "\"/home/u/a\\\\\\\\b/quorvela\" systray"},
        {"backtick and semicolon", "/home/u/`x`;y/quorvela", "\"/home/u/\\\\`x\\\\`;y/quorvela\" systray"},
        {"percent", "/home/u/100%/quorvela", "/home/u/100%%/quorvela systray"},
        {"new line", "/home/u/a\nb/quorvela", "\"/home/u/a\\nb/quorvela\" systray"},
    };
    for (const AutostartCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SettingsStore store(dir.path() + "/QVL.ini");
        const QString file = dir.path() + "/autostart/quorvela.desktop";
        // The program given here decides Exec; the text written to the Run value only supplies its
        // arguments.
        RawRegistry registry(store, kChaveReg, c.program, file);
        // Callers name the program as the old installation did; the entry starts this one.
        registry.GravarRegistro(kRunKey, "Quorvex", "/home/u/.local/share/Quorvela/quorvela.exe systray", 7,
                                1);
        const QString text = readFile(file);
        // The same categories and window class as the entry installed with the program; no icon,
        // as no installation lies around these programs. The session passes the entry by once
        // the program is gone.
        EXPECT_EQ(text, "[Desktop Entry]\nType=Application\nName=Quorvela\nExec=" + c.execValue +
                            "\nTryExec=" + DesktopEntry::escapeValue(c.program) +
                            "\nCategories=Utility;Calculator;\nStartupWMClass=Quorvela\nTerminal=false\n");
        // Reading Exec back with the desktop rules must give exactly the program and "systray", so
        // the escaping round-trips.
        const std::optional<QStringList> argv = parseExec(execValueOf(text));
        ASSERT_TRUE(argv.has_value()) << "unparsable Exec: " << execValueOf(text).toStdString();
        EXPECT_EQ(*argv, (QStringList{c.program, "systray"}));
        EXPECT_TRUE(registry.lastError().isEmpty());
        // The settings record what starts, not the old installation's program name.
        EXPECT_EQ(registry.LerRegistro(kRunKey, "Quorvex", 7), c.program + " systray");
    }
}

TEST_F(RawRegistryTest, RunValueWithoutSystray_StartsTheProgramWithoutArguments)
{
    m_registry.GravarRegistro(kRunKey, "Quorvex", "/opt/quorvela/quorvela.exe", 7, 1);
    // No "systray" in the value, so Exec is the fixture's program alone; the .exe path written is
    // never used.
    EXPECT_EQ(parseExec(execValueOf(readFile(autostartFile()))), QStringList{"/opt/quorvela/quorvela"});
}

TEST_F(RawRegistryTest, DeletingTheRunValue_RemovesTheAutostartFile)
{
    m_registry.GravarRegistro(kRunKey, "Quorvex", "/x/quorvela.exe systray", 7, 1);
    ASSERT_TRUE(QFile::exists(autostartFile()));
    // Deleting with a lower-case path and name also removes the file.
    m_registry.ApagarRegistro("software\\quorvela\\run", "quorvex", 7);
    EXPECT_FALSE(QFile::exists(autostartFile()));
    EXPECT_EQ(m_registry.LerRegistro(kRunKey, "Quorvex", 7), "");
    m_registry.ApagarRegistro(kRunKey, "Quorvex", 7); // already gone: no error
    EXPECT_TRUE(m_registry.lastError().isEmpty());

    // A file left behind by an earlier run goes too, even with no value recorded.
    QFile stale(autostartFile());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    // The file is removed on delete even though no value was recorded.
    m_registry.ApagarRegistro(kRunKey, "Quorvex", 7);
    EXPECT_FALSE(QFile::exists(autostartFile()));
}

TEST_F(RawRegistryTest, RunValueWrittenTwice_ReplacesTheEntry)
{
    m_registry.GravarRegistro(kRunKey, "Quorvex", "/x/quorvela.exe", 7, 1);
    m_registry.GravarRegistro(kRunKey, "Quorvex", "/x/quorvela.exe systray", 7, 1);
    // The second write replaces the file, so only the later "systray" arguments remain.
    EXPECT_EQ(parseExec(execValueOf(readFile(autostartFile()))),
              (QStringList{"/opt/quorvela/quorvela", "systray"}));
}

TEST_F(RawRegistryTest, AutostartFolderThatCannotBeMade_ReportsWhy)
{
    // A plain file stands where the folder should be, so making blocker/autostart fails.
    const QString blocker = m_dir.path() + "/blocker";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RawRegistry registry(m_store, kChaveReg, "/x", blocker + "/autostart/quorvela.desktop");
    registry.GravarRegistro(kRunKey, "Quorvex", "/x systray", 7, 1);
    EXPECT_FALSE(registry.lastError().isEmpty());
    // The file error is reported through lastError(), but the value write itself still happens.
    EXPECT_EQ(registry.LerRegistro(kRunKey, "Quorvex", 7), "/x systray") << "the value itself is kept";
}

TEST(DesktopEntryWriter, MenuEntry_HasNameCommandWorkingFolderAndIcon)
{
    // A hand-built entry: Path and Icon appear only once set, and it has none of the TryExec,
    // Categories or StartupWMClass lines that forProgram adds.
    DesktopEntry entry("Quorvela", {"/home/ana/My Apps/quorvela"});
    entry.setWorkingFolder("/home/ana/.local/share/Quorvela/");
    entry.setIcon("/home/ana/.local/share/Quorvela/quorvela.png");
    EXPECT_EQ(entry.text(), "[Desktop Entry]\nType=Application\nName=Quorvela\n"
                            "Exec=\"/home/ana/My Apps/quorvela\"\n"
                            "Path=/home/ana/.local/share/Quorvela/\n"
                            "Icon=/home/ana/.local/share/Quorvela/quorvela.png\nTerminal=false\n");
    QTemporaryDir dir;
    const QString path = dir.path() + "/applications/quorvela.desktop";
    QString error;
    // write() creates the missing applications folder and reports any failure through the error
    // pointer.
    ASSERT_TRUE(entry.write(path, &error)) << error.toStdString();
    EXPECT_EQ(readFile(path), entry.text());
}

TEST(DesktopEntryWriter, StringEscapes_KeepBackslashesBreaksAndLeadingBlanks)
{
    // A leading blank becomes \s while the trailing one stays, and backslash, tab, new line and
    // carriage return are escaped.
    EXPECT_EQ(DesktopEntry::escapeValue(" a\\b\tc\nd\re "), "\\sa\\\\b\\tc\\nd\\re ");
    EXPECT_EQ(DesktopEntry::quoteArgument(""), "\"\"");
    // An empty argument is quoted as "" so it survives as its own argument, and an argument with a
    // blank is quoted.
    EXPECT_EQ(DesktopEntry::execLine({"/usr/bin/quorvela", "", "a b"}), "/usr/bin/quorvela \"\" \"a b\"");
}

TEST(DesktopEntryWriter, FilePaths_FollowXdgFolders)
{
    // Both paths are built from the variables as set while the test runs.
    EXPECT_EQ(DesktopEntry::autostartPath(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/quorvela.desktop");
    EXPECT_EQ(DesktopEntry::applicationsPath(),
              qEnvironmentVariable("XDG_DATA_HOME") + "/applications/quorvela.desktop");
}

// The program's own menu and autostart entries name the program as TryExec, so that a menu and a
// session pass them by once the program is gone; an installed program's entries take the place
// of the installed entry in the menu (the same file name), so they carry the rest of it, its
// translations included, under their own command.
TEST(DesktopEntryWriter, ProgramsEntries_TryTheirProgramAndCarryTheInstalledEntry)
{
    QTemporaryDir root;
    const auto place = [&root](const QString& relative, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root.filePath(relative)).absolutePath());
        QFile file(root.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        file.write(text);
    };
    // An installation: the program, its module in the private library folder, its icon, its entry.
    place("usr/bin/quorvela", "");
    // The module sits in the private library folder, which makes this tree count as an
    // installation.
    place("usr/lib/quorvela/libquorvela-printing.so", "");
    place("usr/share/icons/hicolor/scalable/apps/quorvela.svg", "<svg/>");
    place("usr/share/applications/quorvela.desktop",
          "# the installed entry\n[Desktop Entry]\nType=Application\nName=Quorvela\nName[pt]=Quorvela\n"
          "GenericName=Desk Calculator\nGenericName[fr]=Calculatrice de bureau\n"
          "Comment=Desk calculator\nComment[pt]=Calculadora de mesa\r\nKeywords[es]=calculadora;cinta;\n"
          "Exec=quorvela\nIcon=quorvela\nTerminal=false\nCategories=Utility;Calculator;\n"
          "StartupNotify=true\nStartupWMClass=Quorvela\n\n[Desktop Action other]\nName=Another\n"
          "Exec=quorvela outra\n");
    // A build: the program with its module beside it, and no installed entry.
    place("build/bin/quorvela", "");
    place("build/bin/libquorvela-printing.so", "");
    place("build/share/icons/hicolor/scalable/apps/quorvela.svg", "<svg/>");

    // Lines the installed entry has beyond what forProgram writes itself; the carriage return
    // after Comment[pt] must not stay on that line.
    const QStringList carried = {"Name[pt]=Quorvela",
                                 "GenericName=Desk Calculator",
                                 "GenericName[fr]=Calculatrice de bureau",
                                 "Comment=Desk calculator",
                                 "Comment[pt]=Calculadora de mesa",
                                 "Keywords[es]=calculadora;cinta;",
                                 "StartupNotify=true"};
    struct Case {
        const char* name;
        QStringList exec;
        bool installed;
    };
    // Only the usr tree has an installed entry to carry; the build tree has none.
    const std::vector<Case> cases = {
        {"menu shortcut of the installed program", {root.filePath("usr/bin/quorvela")}, true},
        {"autostart of the installed program", {root.filePath("usr/bin/quorvela"), "systray"}, true},
        {"menu shortcut of a build", {root.filePath("build/bin/quorvela")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines are split with empty ones skipped, so presence and counts are checked, not order.
        const QStringList lines = DesktopEntry::forProgram(c.exec).text().split('\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(lines.contains("TryExec=" + c.exec.first())) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.contains("Exec=" + DesktopEntry::execLine(c.exec)))
            << lines.join('\n').toStdString();
        // Each of these keys must appear exactly once, so the installed entry's own Name, Exec,
        // Icon and the rest never duplicate the program's lines.
        for (const char* key :
             {"Type=", "Name=", "Exec=", "TryExec=", "Icon=", "Categories=", "StartupWMClass="})
            EXPECT_EQ(lines.filter(QRegularExpression("^" + QRegularExpression::escape(key))).size(), 1)
                << key;
        // The carried lines appear only for the installed program and never for the build.
        for (const QString& line : carried)
            EXPECT_EQ(lines.contains(line), c.installed) << line.toStdString();
        // Neither the installed entry's comments nor its other groups come along.
        EXPECT_EQ(lines.filter(QRegularExpression("^#|^\\[Desktop Action|^Name=Another")).size(), 0)
            << lines.join('\n').toStdString();
    }
}

} // namespace

/*
 * Checks the values the program computes at start-up from a locale, a stored language setting and
 * the environment. Pure helpers (languageId, languageDigit, chooseLanguage, decimalSymbol,
 * dateFormat, executableName) are tested one at a time through tables. build and fromEnvironment
 * are tested as a whole, including the data and manual folders. The XdgFolders tests change HOME
 * and the XDG variables through ScopedEnvironment and compare each result to a folder the test
 * makes itself, so no result depends on the developer's own account.
 */
#include "platform/settingsstore.h"
#include "platform/startupvalues.h"
#include "platform/xdgfolders.h"
#include "support/printers.h"
#include "support/scopedenvironment.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <ostream>
#include <vector>

namespace
{

// Prints an id as "0x" plus four lowercase hex digits, for example 0x0C0A as "0x0c0a", so a
// failing comparison shows readable ids instead of decimals.
std::string hex(quint16 id)
{
    return "0x" + QString::number(id, 16).rightJustified(4, QLatin1Char('0')).toStdString();
}

// One row of the locale table: the language id, the digit derived from it, the decimal symbol and
// the date order that build must produce for that locale name.
struct LocaleCase {
    const char* locale;
    quint16 idLingua;
    quint8 idioma;
    QString sepDecimal;
    QString formatoData;
};

TEST(StartupValues, LocalesGiveLanguageIdLanguageDecimalSymbolAndDateOrder)
{
    const std::vector<LocaleCase> cases = {
        {"pt_BR", 0x0416, 1, ",", "dd/mm/yyyy"},  {"pt_PT", 0x0816, 1, ",", "dd/mm/yyyy"},
        {"es_AR", 0x2C0A, 3, ",", "dd/mm/yyyy"},  {"es_ES", 0x0C0A, 3, ",", "dd/mm/yyyy"},
        {"es_MX", 0x080A, 3, ".", "dd/mm/yyyy"},  {"fr_CA", 0x0C0C, 4, ",", "mm/dd/yyyy"},
        {"fr_CH", 0x100C, 4, ",", "dd/mm/yyyy"},  {"fr_FR", 0x040C, 4, ",", "dd/mm/yyyy"},
        {"de_DE", 0x0407, 2, ",", "dd/mm/yyyy"},  {"en_US", 0x0409, 2, ".", "mm/dd/yyyy"},
        {"en_GB", 0x0809, 2, ".", "dd/mm/yyyy"},  {"ja_JP", 0x0411, 2, ".", "mm/dd/yyyy"},
        {"pt_AO", 0x0816, 1, ",", "dd/mm/yyyy"},  {"fr_SN", 0x280C, 4, ",", "dd/mm/yyyy"},
        {"es_419", 0x580A, 3, ".", "dd/mm/yyyy"},
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.locale);
        // The stored language "0" is outside 1 to 4, so Idioma here comes from the locale's own
        // digit.
        const AppValues values = StartupValues::build(QLocale(QString::fromLatin1(c.locale)), "0",
                                                      "/opt/q/quorvela", "/data/Quorvela/");
        EXPECT_EQ(hex(values.IdLingua), hex(c.idLingua));
        EXPECT_EQ(values.Idioma, c.idioma);
        EXPECT_EQ(values.SepDecimal, c.sepDecimal);
        EXPECT_EQ(values.FormatoData, c.formatoData);
    }
}

TEST(StartupValues, UnknownLanguageOrCLocale_IsEnglishUs)
{
    EXPECT_EQ(hex(StartupValues::languageId(QLocale::c())), hex(0x0409));
    // A language with no entry in the table gets the same id as the C locale.
    EXPECT_EQ(hex(StartupValues::languageId(QLocale(QLocale::Zulu, QLocale::SouthAfrica))), hex(0x0409));
}

TEST(StartupValues, LanguageDigit_FollowsTheLastThreeHexDigits)
{
    struct Case {
        quint16 id;
        quint8 digit;
    };
    // The low byte alone does not decide the digit: 0x0416 and 0x0816 give 1, while 0x0016 and
    // 0x0C16 give 2, and anything unlisted, including 0x0000 and 0xFFFF, gives 2.
    const std::vector<Case> cases = {
        {0x0416, 1}, {0x0816, 1}, {0x0016, 2}, {0x0C16, 2}, {0x0C0A, 3}, {0x080A, 3},
        {0x040A, 3}, {0x100A, 3}, {0x2C0A, 3}, {0x040C, 4}, {0x080C, 4}, {0x0C0C, 4},
        {0x100C, 4}, {0x0409, 2}, {0x0407, 2}, {0x0000, 2}, {0xFFFF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.id));
        EXPECT_EQ(StartupValues::languageDigit(c.id), c.digit);
    }
}

TEST(StartupValues, StoredLanguageOneToFour_WinsAnythingElseFollowsTheLocale)
{
    struct Case {
        const char* stored;
        quint16 idLingua;
        quint8 idioma;
    };
    // Stored text that reads as 1 to 4 wins, even with surrounding blanks (" 3 ") or as "2.0".
    // Anything else, such as "5", "255", "-1", "abc" or "", falls back to the locale's digit; for
    // example "9" with 0x0C0C gives 4.
    const std::vector<Case> cases = {
        {"0", 0x0416, 1},   {"2", 0x0416, 2},   {"4", 0x0409, 4}, {"1", 0x0C0A, 1},
        {" 3 ", 0x0409, 3}, {"5", 0x0416, 1},   {"9", 0x0C0C, 4}, {"255", 0x0409, 2},
        {"-1", 0x0C0A, 3},  {"abc", 0x0416, 1}, {"", 0x0C0A, 3},  {"2.0", 0x0416, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Idiomas2 \"") + c.stored + "\" with " + hex(c.idLingua));
        EXPECT_EQ(StartupValues::chooseLanguage(c.stored, c.idLingua), c.idioma);
    }
    const AppValues values = StartupValues::build(QLocale("pt_BR"), "7", "/q", "/d/");
    // With pt_BR, the stored "7" is out of range, so the result must be the locale's digit 1.
    EXPECT_EQ(values.Idioma, 1) << "an out-of-range stored digit must not leave an unknown language";
}

TEST(StartupValues, EqualDecimalAndGroupSymbols_GiveTheProgramADistinctDecimal)
{
    struct Case {
        const char* decimal;
        const char* group;
        const char* used;
    };
    // A locale whose decimal and group symbols are equal cannot separate them, so '.' becomes ','
    // and ',' or a blank becomes '.'; when the two symbols differ, the decimal symbol is kept as
    // it is.
    const std::vector<Case> cases = {
        {".", ".", ","}, {",", ",", "."}, {" ", " ", "."}, {",", ".", ","}, {".", ",", "."}, {",", " ", ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("decimal '") + c.decimal + "' group '" + c.group + "'");
        EXPECT_EQ(StartupValues::decimalSymbol(c.decimal, c.group), c.used);
    }
}

// The order is read from the short date pattern; it must agree with the rule of writing
// 31 December 2000 in the short form and looking for "31" at its start.
TEST(StartupValues, DateOrder_AgreesWithTheWrittenShortDateForEveryLocale)
{
    int checked = 0;
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // Locales with other native digits would not write "31" with ASCII digits, so the rule the
        // test checks against cannot be applied to them.
        if (locale.zeroDigit() != QLatin1String("0"))
            continue;
        const bool dayFirst = locale.toString(QDate(2000, 12, 31), QLocale::ShortFormat).startsWith("31");
        SCOPED_TRACE(locale.name().toStdString() + " " +
                     locale.dateFormat(QLocale::ShortFormat).toStdString());
        EXPECT_EQ(StartupValues::dateFormat(locale), dayFirst ? "dd/mm/yyyy" : "mm/dd/yyyy");
        ++checked;
    }
    // Requiring more than 100 checked locales keeps the loop from passing when it has almost
    // nothing to check.
    EXPECT_GT(checked, 100);
}

TEST(StartupValues, Build_FillsTheFixedValuesAndFolders)
{
    const AppValues values =
        StartupValues::build(QLocale("de_DE"), "3", "/opt/q/quorvela", "/data/Quorvela/");
    EXPECT_EQ(values.Idioma, 3);
    EXPECT_EQ(values.SistemaOp, 2);
    EXPECT_EQ(values.NomeExe, "quorvela.exe");
    // Both folder values are the data folder argument, not the program path given as the third
    // argument.
    EXPECT_EQ(values.CaminhoApp, "/data/Quorvela/");
    EXPECT_EQ(values.DirWindows, "/data/Quorvela/");
    EXPECT_EQ(values.ChaveReg, "Software\\Quorvela");
    EXPECT_EQ(values.DuasLinhas, "\r\n\r\n");
    // A ".EXE" ending is lowered to ".exe", while "quorvela-0.1" gets ".exe" appended, because its
    // ".1" is not taken as an extension.
    EXPECT_EQ(StartupValues::executableName("/x/Quorvela.EXE"), "Quorvela.exe");
    EXPECT_EQ(StartupValues::executableName("/x/quorvela-0.1"), "quorvela-0.1.exe");
}

TEST(StartupValues, ProgramFolder_IsCreatedUnderXdgDataHome)
{
    const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + "/Quorvela/";
    // Removing the folder first proves that programFolder creates it rather than finding it
    // already there.
    QDir(expected).removeRecursively();
    EXPECT_EQ(StartupValues::programFolder(), expected);
    EXPECT_TRUE(QDir(expected).exists());
}

TEST(StartupValues, FromEnvironment_ReadsTheStoredLanguage)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path() + "/QVL.ini");
    // The stored "4" is inside 1 to 4, so it decides Idioma whatever the locale of the machine
    // running the test.
    store.SaveSetting("Configura", "Idiomas2", "4");
    const AppValues values = StartupValues::fromEnvironment(store);
    EXPECT_EQ(values.Idioma, 4);
    EXPECT_EQ(values.CaminhoApp, qEnvironmentVariable("XDG_DATA_HOME") + "/Quorvela/");
    EXPECT_TRUE(values.NomeExe.endsWith(".exe"));
}

// The start replaces all its values at once: Help's destinations are among them, or the menu
// would find none. This test program lies in the build's bin/, beside the built manual.
TEST(StartupValues, FromEnvironment_LeadsHelpToTheManualBesideTheProgram)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path() + "/QVL.ini");
    const AppValues values = StartupValues::fromEnvironment(store);
    const QString manual =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/doc/quorvela/");
    EXPECT_EQ(values.manualInternational, manual + "/manual.html");
    EXPECT_EQ(values.manualPortuguese, manual + "/manual.pt.html");
    // The review page and support address must equal the QVL_TEST_ macros the test is compiled
    // with.
    EXPECT_EQ(values.reviewPage, QStringLiteral(QVL_TEST_REVIEW_PAGE));
    EXPECT_EQ(values.supportAddress, QStringLiteral(QVL_TEST_SUPPORT_ADDRESS));
}

} // namespace

// A session started without HOME (a service, a cron job, "env -i") still keeps its tape in the
// user's own folder, not in one under "/" that nobody may write.
TEST(StartupValues, WithoutHomeTheDataFolderIsTheAccountsHome)
{
    // The home folder is taken from the password database entry for the current user id, which
    // does not depend on HOME.
    const struct passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    ScopedEnvironment env;
    env.unset("HOME");
    env.unset("XDG_DATA_HOME");
    env.unset("XDG_CONFIG_HOME");
    const QString home = QDir::cleanPath(QString::fromLocal8Bit(account->pw_dir));
    EXPECT_EQ(XdgFolders::home(), home);
    EXPECT_EQ(XdgFolders::dataHome(), QDir::cleanPath(home + QStringLiteral("/.local/share")));
    EXPECT_EQ(XdgFolders::configHome(), QDir::cleanPath(home + QStringLiteral("/.config")));
}

// The files a user saves start among their own documents, never in the hidden data folder.
TEST(StartupValues, DocumentsFolderIsTheDesktopsOneWhenItExistsElseHome)
{
    struct Case {
        const char* name;
        const char* userDirs; // the line of user-dirs.dirs, none when empty
        const char* made;     // the folder made under home, none when empty
        const char* expected; // under home; empty for home itself
    };
    // An empty expected value means home itself; a configured folder that does not exist falls
    // back to home, as does a home with no Documents folder.
    const std::vector<Case> cases{
        {"nothing set up", "", "", ""},
        {"the usual Documents", "", "Documents", "Documents"},
        {"a folder of the user's choice", "XDG_DOCUMENTS_DIR=\"$HOME/Papéis\"", "Papéis", "Papéis"},
        {"a chosen folder that is gone", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.config")));
        ScopedEnvironment env;
        env.set("HOME", QFile::encodeName(home));
        env.set("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
        // The user-dirs file is written only when the case gives a line; otherwise the function
        // has only the folders under home to go on.
        if (*c.userDirs) {
            QFile dirs(home + QStringLiteral("/.config/user-dirs.dirs"));
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(QByteArray(c.userDirs) + "\n");
        }
        if (*c.made)
            ASSERT_TRUE(QDir(home).mkdir(QString::fromUtf8(c.made)));
        const QString expected = *c.expected ? home + QLatin1Char('/') + QString::fromUtf8(c.expected) : home;
        EXPECT_EQ(XdgFolders::documents(), expected);
    }
}

TEST(StartupValues, FolderProblemNamesTheSystemsReason)
{
    QTemporaryDir dir;
    // A path that can be made under the temporary folder reports no problem, as an empty string.
    EXPECT_EQ(StartupValues::folderProblem(dir.filePath(QStringLiteral("new/folder"))), QString());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Because "plain" is a file, nothing can be made under it, and the text returned is the
    // system's description of that error.
    EXPECT_EQ(StartupValues::folderProblem(dir.filePath(QStringLiteral("plain/data"))),
              QStringLiteral("Not a directory"));
}

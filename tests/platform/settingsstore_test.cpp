#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"
#include "support/failingfilesystem.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/stat.h>

namespace
{

class SettingsStoreTest : public testing::Test
{
protected:
    // Each test gets a store in a folder that does not exist yet, as on a first start.
    QString freshPath() const { return m_dir.path() + QStringLiteral("/Quorvela/QVL.ini"); }

    // A second store reading only what reached the disk (a copy, so no in-process cache helps).
    std::unique_ptr<SettingsStore> reopenFromDisk(SettingsStore& store)
    {
        EXPECT_TRUE(store.sync());
        const QString copy = m_dir.path() + QStringLiteral("/copy%1.ini").arg(++m_copies);
        EXPECT_TRUE(QFile::copy(store.path(), copy));
        return std::make_unique<SettingsStore>(copy);
    }

    QTemporaryDir m_dir;
    int m_copies = 0;
};

struct Entry {
    const char* name;
    QString section;
    QString key;
    QString value;
};

// Names and texts that the INI layer would mangle if given to it unguarded.
std::vector<Entry> awkwardEntries()
{
    return {
        {"plain setting", "Configura", "Formato", "3"},
        {"layout key", "Cheque1", "Height", "1234"},
        {"key with blanks", "Cheque", "Nome do Favorecido", "Ana Maria"},
        {"key with slash", "Configura", "a/b", "slash"},
        {"key with backslash", "Configura", "a\\b", "backslash"},
        {"key spelling an escape", "Configura", "a%2Fb", "not a slash"},
        {"key of one percent", "Configura", "%", "percent"},
        {"empty key", "Configura", "", "default value"},
        {"key with equals and brackets", "Configura", "x=[y]", "eq"},
        {"key like a comment", "Configura", ";#note", "comment"},
        {"section General", "General", "General", "g"},
        {"section with backslashes", "Registro\\HKEY_CURRENT_USER\\Software\\Quorvela\\Run", "Quorvex",
         "p systray"},
        {"section with slash", "Promissoria/1", "Top", "10"},
        {"value with comma", "Configura", "UltimoArq", "a, b"},
        {"value with lone comma", "Configura", "c", ","},
        {"value with blanks around", "Configura", "blanks", "  lead and trail  "},
        {"value with semicolon", "Configura", "semi", "a;b"},
        {"value like a variant", "Configura", "variant", "@Variant(\\0\\0\\0\\x7f)"},
        {"value with line breaks", "Configura", "lines", "one\r\ntwo\tthree"},
        {"value with quotes", "Configura", "quotes", "\"quoted\" 'single'"},
        {"value with equals", "Configura", "equals", "x=y"},
        {"empty value", "Configura", "empty", ""},
        {"accents and symbols", "Configura", "Açúcar €", QString::fromUtf8("ção € \xF0\x9D\x84\x9E")},
        {"windows path", "Configura", "UltimoPath", "C:\\Meus Documentos\\"},
    };
}

TEST_F(SettingsStoreTest, AwkwardSectionsKeysAndValues_RoundTripThroughTheFile)
{
    SettingsStore store(freshPath());
    for (const Entry& e : awkwardEntries())
        store.SaveSetting(e.section, e.key, e.value);
    auto reread = reopenFromDisk(store);
    for (const Entry& e : awkwardEntries()) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(store.GetSetting(e.section, e.key, "missing"), e.value);
        EXPECT_EQ(reread->GetSetting(e.section, e.key, "missing"), e.value);
    }
}

TEST_F(SettingsStoreTest, Keys_ListsTheNamesAsWritten)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "a/b", "1");
    store.SaveSetting("Configura", "Nome do Favorecido", "2");
    store.SaveSetting("Configura", "", "3");
    store.SaveSetting("Outra", "x", "4");
    auto reread = reopenFromDisk(store);
    QStringList keys = reread->keys("Configura");
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"", "Nome do Favorecido", "a/b"}));
    EXPECT_TRUE(reread->keys("Nenhuma").isEmpty());
}

TEST_F(SettingsStoreTest, MissingSectionOrKey_GivesTheCallersDefault)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "Cor", "2");
    EXPECT_EQ(store.GetSetting("Configura", "Formato", "0"), "0");
    EXPECT_EQ(store.GetSetting("Cheque5", "Height", "975"), "975");
    EXPECT_TRUE(store.getBool("Configura", "FicarSystray", true));
    EXPECT_FALSE(store.getBool("Configura", "Letrona", false));
    EXPECT_EQ(store.getInt("Configura", "Instrumento", 7), 7);
}

TEST_F(SettingsStoreTest, FreshStore_CreatesItsFolderAndFileOnSync)
{
    SettingsStore store(freshPath());
    EXPECT_FALSE(QFile::exists(freshPath()));
    store.SaveSetting("Configura", "Cor", "1");
    QString error;
    ASSERT_TRUE(store.sync(&error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(freshPath()));
    EXPECT_EQ(store.path(), freshPath());
}

TEST_F(SettingsStoreTest, NamesDifferingOnlyInCase_AreTheSameSetting)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "CalcHeight", "5000");
    store.SaveSetting("CONFIGURA", "calcheight", "6000");
    EXPECT_EQ(store.GetSetting("configura", "CALCHEIGHT", "0"), "6000");
    auto reread = reopenFromDisk(store);
    EXPECT_EQ(reread->keys("Configura"), QStringList{"CalcHeight"}) << "the first spelling is kept";
    store.DeleteSetting("configura", "CALCHEIGHT");
    EXPECT_EQ(store.GetSetting("Configura", "CalcHeight", "gone"), "gone");
}

TEST_F(SettingsStoreTest, DeleteSettingAndSection_RemoveOnlyWhatWasNamed)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Cheque1", "Height", "1");
    store.SaveSetting("Cheque1", "Width", "2");
    store.SaveSetting("Cheque2", "Height", "3");
    store.DeleteSetting("Cheque1", "Height");
    store.DeleteSetting("Cheque1", "NoSuchKey");
    store.DeleteSetting("NoSuchSection", "Height");
    EXPECT_EQ(store.GetSetting("Cheque1", "Height", "-"), "-");
    EXPECT_EQ(store.GetSetting("Cheque1", "Width", "-"), "2");
    store.DeleteSection("cheque1");
    store.DeleteSection("NoSuchSection");
    auto reread = reopenFromDisk(store);
    EXPECT_TRUE(reread->keys("Cheque1").isEmpty());
    EXPECT_EQ(reread->GetSetting("Cheque2", "Height", "-"), "3");
}

TEST_F(SettingsStoreTest, Booleans_AreWrittenAsTrueFalseAndReadAsTheOldRuntimeDid)
{
    SettingsStore store(freshPath());
    store.saveBool("Configura", "Visivel", true);
    store.saveBool("Configura", "Backup", false);
    EXPECT_EQ(store.GetSetting("Configura", "Visivel", ""), "True");
    EXPECT_EQ(store.GetSetting("Configura", "Backup", ""), "False");

    struct Case {
        const char* stored;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    const std::vector<Case> cases = {
        {"True", true, true},   {"False", false, false}, {"TRUE", true, true}, {"false", false, false},
        {" True ", true, true}, {"-1", true, true},      {"0", false, false},  {"1", true, true},
        {"2.5", true, true},    {"0.0", false, false},   {"abc", false, true}, {"", false, true},
        {"yes", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        store.SaveSetting("Configura", "Flag", c.stored);
        EXPECT_EQ(store.getBool("Configura", "Flag", false), c.whenDefaultFalse);
        EXPECT_EQ(store.getBool("Configura", "Flag", true), c.whenDefaultTrue);
    }
}

TEST_F(SettingsStoreTest, Numbers_AreDecimalTextAndUnreadableOnesGiveTheDefault)
{
    SettingsStore store(freshPath());
    store.saveInt("Configura", "CalcTop", -120);
    EXPECT_EQ(store.GetSetting("Configura", "CalcTop", ""), "-120");

    struct Case {
        const char* stored;
        int expected;
    };
    const std::vector<Case> cases = {
        {"42", 42},    {"-7", -7},  {" 12 ", 12}, {"2.5", 2},          {"3.5", 4},
        {"1e3", 1000}, {"abc", 99}, {"", 99},     {"99999999999", 99}, {"12abc", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        store.SaveSetting("Configura", "N", c.stored);
        EXPECT_EQ(store.getInt("Configura", "N", 99), c.expected);
    }
}

TEST_F(SettingsStoreTest, ValueWrittenByHandWithAComma_ReadsAsTheWholeText)
{
    const QString path = m_dir.path() + "/hand.ini";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Configura]\nImpDispo=HP LaserJet, rede\nCor=2\n");
    file.close();
    SettingsStore store(path);
    EXPECT_EQ(store.GetSetting("Configura", "ImpDispo", ""), "HP LaserJet, rede");
    EXPECT_EQ(store.GetSetting("Configura", "Cor", ""), "2");
}

TEST_F(SettingsStoreTest, UnwritableFolder_SyncFailsWithAReason)
{
    const QString blocker = m_dir.path() + "/not-a-folder";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SettingsStore store(blocker + "/QVL.ini");
    store.SaveSetting("Configura", "Cor", "1");
    QString error;
    EXPECT_FALSE(store.sync(&error));
    EXPECT_FALSE(error.isEmpty());
}

// A FIFO, a device or a file far past any settings file standing as QVL.ini: the store neither
// waits for it nor reads without end, answers the defaults, and never writes over it.
TEST_F(SettingsStoreTest, SettingsFileThatIsNoPlainFileOrTooLarge_IsNeitherWaitedForNorReplaced)
{
    AppValues values;
    values.Idioma = 2;
    const MessageTable messages(values);
    FakeMessageBoxes boxes;
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        const char* reason; // how the user is told why
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         "It is not a plain file"},
        {"a link to an endless device", [](const QString& p) { ASSERT_TRUE(QFile::link("/dev/zero", p)); },
         "It is not a plain file"},
        {"too large",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[Configura]\nCor=2\n");
             ASSERT_TRUE(f.resize(SettingsStore::kMaxBytes + 1));
         },
         "It holds more than 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = m_dir.path() + "/" + c.what + "/QVL.ini";
        QDir().mkpath(QFileInfo(path).path());
        c.make(path);
        const QFileInfo before(path);
        SettingsStore store(path);
        store.tellFailuresThrough(messages, boxes);
        EXPECT_EQ(store.GetSetting("Configura", "Cor", "default"), "default");
        EXPECT_TRUE(store.unreadableReason(messages).startsWith(QLatin1String(c.reason)))
            << store.unreadableReason(messages).toStdString();
        store.SaveSetting("Configura", "Cor", "1");
        QString error;
        EXPECT_FALSE(store.sync(&error)) << "a save the user asked for is told as not done";
        EXPECT_EQ(error, FailureReasons::kNotReadAtStart);
        const QFileInfo after(path);
        EXPECT_EQ(after.isFile() && !after.isSymLink(), before.isFile() && !before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
    }
}

// The program's last write happens as the store goes, after the message table and the boxes
// it told failures through: a write that fails then says nothing and touches neither. (The FIFO
// comes after the start: one there at the start would leave the run nothing to write.)
TEST_F(SettingsStoreTest, LastWriteAfterTheMessagesAreGone_FailsQuietly)
{
    const QString path = m_dir.path() + "/QVL.ini";
    AppValues values;
    auto messages = std::make_unique<MessageTable>(values);
    auto boxes = std::make_unique<FakeMessageBoxes>();
    {
        SettingsStore store(path);
        store.tellFailuresThrough(*messages, *boxes);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        store.SaveSetting("Configura", "Cor", "1");
        messages.reset();
        boxes.reset();
    }
    EXPECT_TRUE(QFileInfo(path).exists());
}

// The file as the settings have always been written: [General] first, sections in name order,
// names and values escaped as before. Users' files of earlier versions read and write back the
// same, byte for byte.
TEST_F(SettingsStoreTest, WrittenFile_KeepsTheTextOfEarlierVersions)
{
    const QByteArray text = "[General]\n"
                            "Loose=1\n"
                            "\n"
                            "[Cheque1]\n"
                            "Height=1234\n"
                            "Nome%20do%20Favorecido=Ana Maria\n"
                            "\n"
                            "[Configura]\n"
                            "%25=empty key\n"
                            "Formato=3\n"
                            "UltimoArq=\"a, b\"\n"
                            "a%252Fb=slash\n"
                            "blanks=\"  lead  \"\n"
                            "lines=one\\r\\ntwo\n"
                            "\n"
                            "[%General]\n"
                            "General=g\n"
                            "\n"
                            "[Promissoria%252F1]\n"
                            "Top=10\n"
                            "\n"
                            "[Registro%5CHKEY_CURRENT_USER%5CRun]\n"
                            "Quorvex=p systray\n";
    const QString path = freshPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    SettingsStore store(path);
    EXPECT_EQ(store.GetSetting("Configura", "UltimoArq", ""), "a, b");
    EXPECT_EQ(store.GetSetting("Configura", "a/b", ""), "slash");
    EXPECT_EQ(store.GetSetting("Configura", "", ""), "empty key");
    EXPECT_EQ(store.GetSetting("Configura", "blanks", ""), "  lead  ");
    EXPECT_EQ(store.GetSetting("Configura", "lines", ""), "one\r\ntwo");
    EXPECT_EQ(store.GetSetting("Promissoria/1", "Top", ""), "10");
    EXPECT_EQ(store.GetSetting("Registro\\HKEY_CURRENT_USER\\Run", "Quorvex", ""), "p systray");
    EXPECT_EQ(store.GetSetting("General", "General", ""), "g");
    store.SaveSetting("Configura", "Formato", "3");
    ASSERT_TRUE(store.sync());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

// Values typed by hand in an editor of the other system's code page, in a file that is UTF-8
// elsewhere or not at all: read, and written again at the next change, every accent is there in
// UTF-8 and none has become U+FFFD.
TEST_F(SettingsStoreTest, ValuesInTheOtherSystemsCodePage_AreWrittenBackInUtf8WithEveryCharacter)
{
    struct Case {
        const char* name;
        QByteArray file;
        QByteArray written; // after one more setting is saved
    };
    const QByteArray added = "\n[Configura]\nFormato=3\n";
    const std::vector<Case> cases = {
        {"UTF-8", "[Cheque]\nCidade=Goi\xC3\xA2nia\nFavorecido=Jos\xC3\xA9 da Concei\xC3\xA7\xC3\xA3o\n",
         "[Cheque]\nCidade=Goi\xC3\xA2nia\nFavorecido=Jos\xC3\xA9 da Concei\xC3\xA7\xC3\xA3o\n" + added},
        {"Windows-1252", "[Cheque]\nCidade=Goi\xE2nia\nFavorecido=Jos\xE9 da Concei\xE7\xE3o \x80\n",
         "[Cheque]\nCidade=Goi\xC3\xA2nia\nFavorecido=Jos\xC3\xA9 da Concei\xC3\xA7\xC3\xA3o \xE2\x82\xAC\n" +
             added},
        {"mixed lines", "[Cheque]\nCidade=Goi\xE2nia\nFavorecido=S\xC3\xA3o Jo\xC3\xA3o\n",
         "[Cheque]\nCidade=Goi\xC3\xA2nia\nFavorecido=S\xC3\xA3o Jo\xC3\xA3o\n" + added},
        {"mixed in one value", "[Cheque]\nCidade=S\xC3\xA3o Jos\xE9\n",
         "[Cheque]\nCidade=S\xC3\xA3o Jos\xC3\xA9\n" + added},
        {"bytes without a character", "[Cheque]\nCidade=a\x81\x8D\x8F\x90\x9D\n",
         "[Cheque]\nCidade=a\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\n" + added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.path() + "/" + c.name + "/QVL.ini";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.file);
        file.close();
        {
            SettingsStore store(path);
            EXPECT_FALSE(store.GetSetting("Cheque", "Cidade", "").contains(QChar::ReplacementCharacter));
            store.SaveSetting("Configura", "Formato", "3");
            ASSERT_TRUE(store.sync());
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.written);
    }
}

// The next start reads no settings file past the bound: none is written, and the one on the
// disk stays; the reason says why, with the bound. A file of exactly the bound is written and
// read back.
TEST_F(SettingsStoreTest, SettingsLargerThanTheReaderTakes_AreNotWritten)
{
    SettingsIniFormat::Map empty;
    empty.insert("Configura/big", "");
    const qsizetype frame = SettingsIniFormat::render(empty).size();
    struct Case {
        const char* name;
        qsizetype valueSize;
        bool written;
    };
    for (const Case& c : std::vector<Case>{{"exactly the bound", SettingsStore::kMaxBytes - frame, true},
                                           {"one byte more", SettingsStore::kMaxBytes - frame + 1, false}}) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.path() + "/" + c.name + "/QVL.ini";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Configura]\nCor=2\n");
        file.close();
        const QString value(c.valueSize, QLatin1Char('x'));
        {
            SettingsStore store(path);
            store.DeleteSetting("Configura", "Cor");
            store.SaveSetting("Configura", "big", value);
            QString error;
            EXPECT_EQ(store.sync(&error), c.written) << error.toStdString();
            if (!c.written) {
                EXPECT_EQ(error, "The file would hold more than 16 MiB, more than Quorvela reads back at its "
                                 "next start.");
            }
        }
        if (c.written) {
            EXPECT_EQ(QFileInfo(path).size(), SettingsStore::kMaxBytes);
            EXPECT_EQ(SettingsStore(path).GetSetting("Configura", "big", "").size(), value.size());
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "[Configura]\nCor=2\n");
        }
    }
}

// A full or broken disk at any step of the write: the settings file stays exactly as it was,
// no half file is left beside it, and the answer is the system's reason.
TEST_F(SettingsStoreTest, FailedWrite_KeepsTheOldFileByteForByteAndGivesTheReason)
{
    struct Case {
        const char* name;
        std::function<void(FailingFileSystem&)> breakIt;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"disk already full", [](FailingFileSystem& d) { d.spaceLeft = 0; }, "No space left on device"},
        {"full halfway", [](FailingFileSystem& d) { d.spaceLeft = 20; }, "No space left on device"},
        {"full at sync", [](FailingFileSystem& d) { d.syncError = ENOSPC; }, "No space left on device"},
        {"failing at close", [](FailingFileSystem& d) { d.closeError = EIO; }, "Input/output error"},
        {"rename refused", [](FailingFileSystem& d) { d.renameError = EACCES; }, "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("QVL.ini");
        {
            SettingsStore first(path);
            first.SaveSetting("Configura", "Cor", "2");
            first.SaveSetting("Cheque1", "Height", "1234");
            ASSERT_TRUE(first.sync());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        FailingFileSystem disk;
        c.breakIt(disk);
        SettingsStore store(path, disk);
        store.SaveSetting("Configura", "Cor", "5");
        store.SaveSetting("Configura", "UltimoArq", QString(200, 'x'));
        QString error;
        EXPECT_FALSE(store.sync(&error));
        EXPECT_EQ(error, c.reason);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"QVL.ini"});
        EXPECT_EQ(store.GetSetting("Configura", "Cor", ""), "5") << "the change holds for this run";

        // Once the disk takes it again, the changes made meanwhile reach the file.
        disk = FailingFileSystem();
        ASSERT_TRUE(store.sync(&error)) << error.toStdString();
        EXPECT_EQ(SettingsStore(path).GetSetting("Configura", "Cor", ""), "5");
    }
}

// The writes no caller reports (after a change, at the unload's sync) tell the user once, with
// the file and the reason, and again only after a write has succeeded in between; a caller
// that takes the reason tells the user itself, and the store adds no second box.
TEST_F(SettingsStoreTest, FailedWrite_IsToldOnceUntilAWriteSucceeds)
{
    AppValues values;
    values.Idioma = 2;
    const MessageTable messages(values);
    FakeMessageBoxes boxes;
    FailingFileSystem disk;
    SettingsStore store(freshPath(), disk);
    store.tellFailuresThrough(messages, boxes);
    const QString told = messages.TextoRecurso(
        SettingsStore::kNotSavedGroup, QDir::toNativeSeparators(freshPath()), "No space left on device");
    ASSERT_TRUE(told.contains("settings could not be saved")) << told.toStdString();

    disk.spaceLeft = 0;
    store.SaveSetting("Configura", "Cor", "1");
    EXPECT_FALSE(store.sync());
    store.saveInt("Configura", "Cor", 2);
    QCoreApplication::processEvents(); // the write after a change
    EXPECT_FALSE(store.sync());
    EXPECT_EQ(boxes.texts(), QStringList{told});
    EXPECT_EQ(boxes.shown.front().icon, MessageBoxes::Icon::Exclamation);

    disk.spaceLeft.reset();
    EXPECT_TRUE(store.sync());
    disk.spaceLeft = 0;
    store.saveInt("Configura", "Cor", 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), (QStringList{told, told})) << "a new failure after a good write is told again";

    disk.spaceLeft.reset();
    ASSERT_TRUE(store.sync());
    disk.spaceLeft = 0;
    store.saveInt("Configura", "Cor", 4);
    QString error;
    EXPECT_FALSE(store.sync(&error));
    QCoreApplication::processEvents();
    EXPECT_EQ(error, "No space left on device");
    EXPECT_EQ(boxes.shown.size(), 2U) << "the caller that took the reason tells the user";
}

TEST_F(SettingsStoreTest, Change_ReachesTheDiskOnceTheEventLoopRuns)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "Cor", "2");
    EXPECT_FALSE(QFile::exists(freshPath()));
    QCoreApplication::processEvents();
    EXPECT_EQ(SettingsStore(freshPath()).GetSetting("Configura", "Cor", ""), "2");
}

// Every load stores the window's state again: a value that is already so writes no new file.
TEST_F(SettingsStoreTest, SameValueAgain_WritesNothing)
{
    SettingsStore store(freshPath());
    store.SaveSetting("Configura", "Cor", "2");
    ASSERT_TRUE(store.sync());
    const auto inode = [this] {
        struct stat st {
        };
        EXPECT_EQ(::stat(QFile::encodeName(freshPath()).constData(), &st), 0);
        return st.st_ino;
    };
    const auto before = inode();

    store.SaveSetting("configura", "COR", "2");
    QCoreApplication::processEvents();
    ASSERT_TRUE(store.sync());
    EXPECT_EQ(inode(), before) << "the same value rewrote the file";

    store.SaveSetting("Configura", "Cor", "3");
    ASSERT_TRUE(store.sync());
    EXPECT_NE(inode(), before);
    EXPECT_EQ(SettingsStore(freshPath()).GetSetting("Configura", "Cor", ""), "3");
}

// Two copies of the program (a second window's process) share the file: each write keeps
// what the other wrote meanwhile and puts its own changes on top.
TEST_F(SettingsStoreTest, TwoStoresOnOneFile_KeepEachOthersChanges)
{
    SettingsStore first(freshPath());
    first.SaveSetting("Configura", "Cor", "1");
    first.SaveSetting("Cheque1", "Height", "10");
    first.SaveSetting("Cheque2", "Height", "20");
    ASSERT_TRUE(first.sync());

    SettingsStore second(freshPath());
    second.SaveSetting("Configura", "Formato", "3");
    second.DeleteSection("Cheque2");
    ASSERT_TRUE(second.sync());

    first.SaveSetting("Configura", "Cor", "4");
    ASSERT_TRUE(first.sync());
    EXPECT_EQ(first.GetSetting("Configura", "Formato", ""), "3");
    EXPECT_EQ(first.GetSetting("Cheque2", "Height", "gone"), "gone");

    const SettingsStore reread(freshPath());
    EXPECT_EQ(reread.GetSetting("Configura", "Cor", ""), "4");
    EXPECT_EQ(reread.GetSetting("Configura", "Formato", ""), "3");
    EXPECT_EQ(reread.GetSetting("Cheque1", "Height", ""), "10");
    EXPECT_EQ(reread.GetSetting("Cheque2", "Height", "gone"), "gone");
}

// A file that is there but cannot be read at the start holds the user's choices out of reach:
// the run's changes hold in memory, and the file is never written: not after a change, not at
// sync(), not as the store goes, and not once the name reads again (the user mended it while
// the run went on), when the run's defaults would take the place of the user's choices. Why it
// did not read is there to be told in the user's language; no write failure is told.
TEST_F(SettingsStoreTest, FileUnreadableAtTheStart_IsNeverWrittenAndChangesHoldForTheRun)
{
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        std::function<bool(const QString&)> untouched; // the unreadable name as it was made
        int language;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a chain of links that goes round",
         [](const QString& p) {
             ASSERT_TRUE(QFile::link(p + ".other", p));
             ASSERT_TRUE(QFile::link(p, p + ".other"));
         },
         [](const QString& p) {
             return QFileInfo(p).isSymLink() && QFileInfo(p).symLinkTarget() == p + ".other";
         },
         2, "The name is a chain of links that leads back to itself."},
        {"a folder under the name", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
         [](const QString& p) { return QFileInfo(p).isDir() && QDir(p).isEmpty(); }, 4,
         "Ce n'est pas un fichier ordinaire"},
    };
    const QByteArray users = "[Configura]\nCalcEnter=True\nBackup=False\nCor=3\nOculte=True\n";
    const auto readAll = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("QVL.ini");
        c.make(path);
        AppValues values;
        values.Idioma = quint8(c.language);
        const MessageTable messages(values);
        FakeMessageBoxes boxes;
        {
            SettingsStore store(path);
            store.tellFailuresThrough(messages, boxes);
            ASSERT_TRUE(store.unreadableAtStart());
            EXPECT_TRUE(store.unreadableReason(messages).startsWith(QString::fromUtf8(c.reason)))
                << store.unreadableReason(messages).toStdString();

            store.saveBool("Configura", "CalcEnter", false);
            QCoreApplication::processEvents(); // the write after a change
            EXPECT_TRUE(store.sync()) << "the writes of the run and its close are no failure";
            // A save the user asked for (a layout, the protection's record) learns why not.
            QString error;
            EXPECT_FALSE(store.sync(&error));
            EXPECT_EQ(error, FailureReasons::kNotReadAtStart);
            EXPECT_TRUE(c.untouched(path)) << "written over while it could not be read";

            // The user puts the file back while the run goes on.
            ASSERT_TRUE(QFile::remove(path) || QDir(path).removeRecursively());
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_EQ(f.write(users), users.size());
            }
            store.saveBool("Configura", "Backup", true);
            store.SaveSetting("Configura", "Cor", "1");
            QCoreApplication::processEvents();
            EXPECT_EQ(readAll(path).toStdString(), users.toStdString()) << "written over after a change";
            EXPECT_TRUE(store.sync());
            EXPECT_FALSE(store.sync(&error));
            EXPECT_EQ(readAll(path).toStdString(), users.toStdString()) << "written over at sync()";

            EXPECT_EQ(store.GetSetting("Configura", "CalcEnter", ""), "False")
                << "the change holds for the run";
            EXPECT_EQ(store.GetSetting("Configura", "Backup", ""), "True");
            EXPECT_EQ(store.GetSetting("Configura", "Cor", ""), "1");
            EXPECT_EQ(store.GetSetting("Configura", "Oculte", "default"), "default")
                << "the run goes on with what it started with";
        }
        EXPECT_EQ(readAll(path).toStdString(), users.toStdString()) << "written over as the store went";
        EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join('\n').toStdString();
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        m_had = qEnvironmentVariableIsSet(name);
        m_old = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had = false;
};

TEST(SettingsStorePath, FollowsXdgConfigHomeAndFallsBackToDotConfig)
{
    {
        ScopedEnv env("XDG_CONFIG_HOME", "/tmp/qvl-config-test");
        EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/qvl-config-test/Quorvela/QVL.ini");
    }
    const QString fallback = QDir::homePath() + "/.config/Quorvela/QVL.ini";
    {
        ScopedEnv env("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(SettingsStore::defaultPath(), fallback);
    }
    {
        ScopedEnv env("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(SettingsStore::defaultPath(), fallback) << "a relative XDG_CONFIG_HOME is ignored";
    }
}

} // namespace

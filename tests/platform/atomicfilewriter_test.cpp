#include "platform/atomicfilewriter.h"
#include "platform/localappendfile.h"
#include "support/failingfilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

const QString kFullDisk = QStringLiteral("No space left on device");

class DiskFixture : public testing::Test
{
protected:
    QTemporaryDir dir;
    FailingFileSystem disk;

    QString path(const char* name = "calc1.fita") const { return dir.filePath(QLatin1String(name)); }
    static QByteArray bytesOf(const QString& p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void put(const QString& p, const QByteArray& bytes)
    {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Everything in the folder: a failed write must leave no half file behind either.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

QByteArray bigRecord()
{
    return QByteArray(20000, 'x') + "\r\n";
}

TEST_F(DiskFixture, AtomicWrite_ReplacesTheFileAndKeepsItsPermissions)
{
    put(path(), "old");
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions before = QFile::permissions(path());
    const AtomicFileWriter::Result saved = AtomicFileWriter(disk).write(path(), bigRecord());
    ASSERT_TRUE(saved.written) << saved.error.toStdString();
    EXPECT_TRUE(saved.error.isEmpty());
    EXPECT_EQ(bytesOf(path()), bigRecord());
    EXPECT_EQ(QFile::permissions(path()), before);
    EXPECT_EQ(entries(), QStringList{"calc1.fita"});
}

TEST_F(DiskFixture, AtomicWrite_CreatesTheFileAndItsFolder)
{
    const QString nested = dir.filePath("a/b/calc1.fita");
    ASSERT_TRUE(AtomicFileWriter(disk).write(nested, "new").written);
    EXPECT_EQ(bytesOf(nested), "new");
}

TEST_F(DiskFixture, AtomicWrite_ThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    put(path("target"), "old");
    ASSERT_TRUE(QFile::link(path("target"), path("link")));
    ASSERT_TRUE(AtomicFileWriter(disk).write(path("link"), "new").written);
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    EXPECT_EQ(bytesOf(path("target")), "new");
}

// Wherever the disk gives out, the old file stays exactly as it was, no half file is left
// beside it, and the answer names the system's reason.
TEST_F(DiskFixture, AtomicWrite_FailureAnywhereKeepsTheOldFileByteForByte)
{
    struct Case {
        const char* name;
        std::function<void(FailingFileSystem&)> breakIt;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"disk already full", [](FailingFileSystem& d) { d.spaceLeft = 0; }, kFullDisk},
        {"4 KiB free", [](FailingFileSystem& d) { d.spaceLeft = 4096; }, kFullDisk},
        {"full at sync", [](FailingFileSystem& d) { d.syncError = ENOSPC; }, kFullDisk},
        {"quota at close", [](FailingFileSystem& d) { d.closeError = EDQUOT; },
         QStringLiteral("Disk quota exceeded")},
        {"input/output error at close", [](FailingFileSystem& d) { d.closeError = EIO; },
         QStringLiteral("Input/output error")},
        {"rename refused", [](FailingFileSystem& d) { d.renameError = EACCES; },
         QStringLiteral("Permission denied")},
    };
    const QByteArray old = "\"11/12/2026\",\"  12,50 +\r\n\",\"12,50\",\"+\",\"0\",\"12,50\",\"001\"\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(path(), old);
        FailingFileSystem broken;
        c.breakIt(broken);
        const AtomicFileWriter::Result saved = AtomicFileWriter(broken).write(path(), bigRecord());
        EXPECT_FALSE(saved.written);
        EXPECT_EQ(saved.error, c.reason);
        EXPECT_EQ(bytesOf(path()), old);
        EXPECT_EQ(entries(), QStringList{"calc1.fita"});
    }
}

TEST_F(DiskFixture, AtomicWrite_FolderThatCannotBeMadeIsAnError)
{
    put(path("plainfile"), "x");
    const AtomicFileWriter::Result saved =
        AtomicFileWriter(disk).write(path("plainfile") + "/sub/calc1.fita", "new");
    EXPECT_FALSE(saved.written);
    EXPECT_EQ(saved.error, QStringLiteral("Not a directory"));
    EXPECT_EQ(bytesOf(path("plainfile")), "x");
}

// The backup file only grows: a record that does not fit whole is taken back out, so the file
// keeps its earlier records and the next record starts on a clean line.
TEST_F(DiskFixture, Append_RecordThatDoesNotFitIsTakenBackOut)
{
    struct Case {
        const char* name;
        std::function<void(FailingFileSystem&)> breakIt;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"disk already full", [](FailingFileSystem& d) { d.spaceLeft = 0; }, kFullDisk},
        {"4 KiB free", [](FailingFileSystem& d) { d.spaceLeft = 4096; }, kFullDisk},
        {"full at sync", [](FailingFileSystem& d) { d.syncError = ENOSPC; }, kFullDisk},
    };
    const QByteArray earlier = "first record\r\n =========================\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(path("calcula.txt"), earlier);
        FailingFileSystem broken;
        c.breakIt(broken);
        LocalAppendFile file(path("calcula.txt"), broken);
        const AppendFile::Result result = file.append(bigRecord());
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.error, c.reason);
        EXPECT_EQ(bytesOf(path("calcula.txt")), earlier);

        // Room again: the next record follows the earlier ones directly.
        LocalAppendFile roomy(path("calcula.txt"), disk);
        const AppendFile::Result next = roomy.append("second record\r\n");
        ASSERT_TRUE(next.written) << next.error.toStdString();
        EXPECT_EQ(bytesOf(path("calcula.txt")), earlier + "second record\r\n");
        EXPECT_EQ(next.size, earlier.size() + 15);
    }
}

// The day's tape and the names of payees are nobody else's business, whatever the umask says:
// what the program creates is for the user alone.
TEST_F(DiskFixture, NewFilesAndFoldersAreTheUsersAloneWhateverTheUmask)
{
    const mode_t oldMask = ::umask(022);
    const AtomicFileWriter::Result saved =
        AtomicFileWriter(disk).write(dir.filePath("Quorvela/calc1.fita"), "x");
    LocalAppendFile payees(dir.filePath("Quorvela/favorecidos.txt"), disk);
    const AppendFile::Result appended = payees.append("Maria\n");
    ::umask(oldMask);
    ASSERT_TRUE(saved.written) << saved.error.toStdString();
    ASSERT_TRUE(appended.written) << appended.error.toStdString();
    struct Case {
        const char* name;
        mode_t mode;
    };
    for (const Case& c : std::vector<Case>{
             {"Quorvela", 0700}, {"Quorvela/calc1.fita", 0600}, {"Quorvela/favorecidos.txt", 0600}}) {
        SCOPED_TRACE(c.name);
        struct stat info {
        };
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QLatin1String(c.name))).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << (info.st_mode & 07777);
    }
}

// A FIFO standing as the payee list would hold an append for ever: it is refused at once.
TEST_F(DiskFixture, Append_ToAnythingButAPlainFileIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        const AppendFile::Result result = LocalAppendFile(path(name), disk).append("Maria\n");
        EXPECT_FALSE(result.written);
        EXPECT_FALSE(result.error.isEmpty());
    }
}

// A run killed in the middle of a save leaves the new content's file behind; the next start
// removes those of its own, and only those.
TEST_F(DiskFixture, LeftoversOfInterruptedWritesAreRemovedAndNothingElse)
{
    struct Case {
        const char* name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".calc1.fita.k3x9.part", true}, {".QVL.ini.a1.part", true},
        {".calc1.fita.zz9a", true}, // made before the temporary names got their end
        {".QVL.ini.b2c", true},          {"calc1.fita", false},
        {".notes.txt", false}, // a hidden file of the user's own
        {".notes.bak.k3x9", false},      {"fita.txt.k3x9.part", false},
    };
    for (const Case& c : cases)
        put(path(c.name), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(".fifo.ab.part")).constData(), 0600), 0);

    EXPECT_EQ(AtomicFileWriter::removeLeftovers(dir.path()), 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFile::exists(path(c.name)), !c.removed);
    }
    EXPECT_TRUE(QFileInfo::exists(path(".fifo.ab.part"))) << "only plain files are removed";

    // What a write makes on its way is such a leftover when the run dies before the rename.
    struct NameKeepingDisk : FailingFileSystem {
        QByteArray opened;
        int open(const QByteArray& p, int flags, mode_t mode) override
        {
            opened = p;
            return FailingFileSystem::open(p, flags, mode);
        }
    } naming;
    ASSERT_TRUE(AtomicFileWriter(naming).write(path("favorecidos-backup.reg"), "y").written);
    const QString temporary = QFile::decodeName(naming.opened);
    put(temporary, "half");
    EXPECT_EQ(AtomicFileWriter::removeLeftovers(dir.path()), 1) << temporary.toStdString();
    EXPECT_FALSE(QFile::exists(temporary));
}

} // namespace

#include "platform/atomicfilewriter.h"
#include "platform/localappendfile.h"
#include "support/failingfilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Dotfile managers and synced folders make the settings and the tape a link to a link to the
// real file. A save reaches the real file at the chain's end and leaves every link as it was,
// however the links are written; a chain that goes round is refused and nothing changes.
TEST_F(DiskFixture, AtomicWrite_ThroughAChainOfLinksReplacesItsEndAndKeepsEveryLink)
{
    struct Link {
        const char* at;
        QString to; // as the link holds it: "@/" stands for the test folder
    };
    struct Case {
        const char* name;
        std::vector<Link> links; // the first is the name written to
        const char* end;         // the real file, "" for a chain that goes round
    };
    const std::vector<Case> cases = {
        {"two links, relative", {{"calc1.fita", "mid"}, {"mid", "real/calc1.fita"}}, "real/calc1.fita"},
        {"two links, absolute", {{"calc1.fita", "@/mid"}, {"mid", "@/real/calc1.fita"}}, "real/calc1.fita"},
        {"three links across folders",
         {{"a/QVL.ini", "../b/one"}, {"b/one", "two"}, {"b/two", "@/real/QVL.ini"}},
         "real/QVL.ini"},
        {"three links, relative, up and down",
         {{"QVL.ini", "b/one"}, {"b/one", "../a/two"}, {"a/two", "../real/dot/QVL.ini"}},
         "real/dot/QVL.ini"},
        {"a loop", {{"calc1.fita", "one"}, {"one", "two"}, {"two", "one"}}, ""},
        {"a link to itself", {{"calc1.fita", "calc1.fita"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString root = folder.path();
        auto at = [&root](const QString& name) { return root + QLatin1Char('/') + name; };
        for (const char* sub : {"a", "b", "real/dot"})
            ASSERT_TRUE(QDir().mkpath(at(QLatin1String(sub))));
        for (const Link& link : c.links) {
            const QByteArray to =
                QFile::encodeName(QString(link.to).replace(QStringLiteral("@/"), root + "/"));
            ASSERT_EQ(::symlink(to.constData(), QFile::encodeName(at(QLatin1String(link.at))).constData()),
                      0);
        }
        const QString end = QLatin1String(c.end);
        if (!end.isEmpty())
            put(at(end), "old");
        auto linkText = [&at](const char* name) {
            char buffer[4096] = {};
            const ssize_t n =
                ::readlink(QFile::encodeName(at(QLatin1String(name))).constData(), buffer, sizeof buffer);
            return n < 0 ? QByteArray("<no link>") : QByteArray(buffer, n);
        };
        std::vector<QByteArray> before;
        for (const Link& link : c.links)
            before.push_back(linkText(link.at));

        const AtomicFileWriter::Result saved =
            AtomicFileWriter(disk).write(at(QLatin1String(c.links.front().at)), "new");
        if (end.isEmpty()) {
            EXPECT_FALSE(saved.written);
            EXPECT_EQ(saved.error, QStringLiteral("Too many levels of symbolic links"));
        } else {
            ASSERT_TRUE(saved.written) << saved.error.toStdString();
            EXPECT_EQ(bytesOf(at(end)), "new");
            EXPECT_FALSE(QFileInfo(at(end)).isSymLink());
        }
        for (size_t i = 0; i < c.links.size(); ++i) {
            SCOPED_TRACE(c.links[i].at);
            EXPECT_EQ(linkText(c.links[i].at), before[i]) << "still the same link";
        }
        // Nothing half-made is left in any folder.
        for (const char* sub : {"", "a", "b", "real", "real/dot"}) {
            for (const QString& name :
                 QDir(at(QLatin1String(sub))).entryList(QDir::Files | QDir::Hidden | QDir::System))
                EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << sub << "/" << name.toStdString();
        }
    }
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

// A device standing under the payee list's or the backup's name is not even opened: opening
// one already does something (a FIFO with a reader takes the writer, a tape rewinds). The
// append looks first, as every reader does, and refuses at once.
TEST_F(DiskFixture, Append_LooksAtWhatStandsUnderTheNameBeforeOpeningIt)
{
    struct OpenCountingDisk : FailingFileSystem {
        QList<QByteArray> opened;
        int open(const QByteArray& p, int flags, mode_t mode) override
        {
            opened << p;
            return FailingFileSystem::open(p, flags, mode);
        }
    };
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("lonely fifo")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("read fifo")).constData(), 0600), 0);
    // Someone reads the second FIFO: an open for writing would succeed at once.
    const int reader = ::open(QFile::encodeName(path("read fifo")).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path("device link")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const char* name : {"lonely fifo", "read fifo", "device link", "folder"}) {
        SCOPED_TRACE(name);
        OpenCountingDisk counting;
        const AppendFile::Result result = LocalAppendFile(path(name), counting).append("Maria\n");
        EXPECT_FALSE(result.written);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(counting.opened.isEmpty()) << "opened " << counting.opened.value(0).constData();
    }
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the reader";
    ::close(reader);
    // A plain file behind a link is appended to as ever.
    put(path("names.txt"), "Ana\n");
    ASSERT_TRUE(QFile::link(path("names.txt"), path("names link")));
    OpenCountingDisk counting;
    ASSERT_TRUE(LocalAppendFile(path("names link"), counting).append("Maria\n").written);
    EXPECT_EQ(bytesOf(path("names.txt")), "Ana\nMaria\n");
}

// A run killed in the middle of a save leaves the new content's file behind; the next start
// removes those of its own, and only those. The folders hold the user's own files too, hidden
// ones with names much like the writer's among them.
TEST_F(DiskFixture, LeftoversOfInterruptedWritesAreRemovedAndNothingElse)
{
    struct Case {
        const char* name;
        bool removed;
        uid_t owner = ::getuid();
    };
    const std::vector<Case> cases = {
        {".relatorio.k3x9.quorvela-part", true}, // the writer's mark, whatever file it wrote
        {".QVL.ini.a1.quorvela-part", true},
        {".calc12.fita.zz9a.quorvela-part", true},
        // An editor's swap file and copies the user keeps by hand are named much like the
        // program's files; no version of the writer ever made these.
        {".QVL.ini.swp", false},
        {".QVL.ini.bak", false},
        {".QVL.ini.orig", false},
        {".calc1.fita.old", false},
        {".calc1.fita.bak", false},
        {".calc12.fita.1", false},
        {".calc1.fita.k3x9.part", false},
        {".QVL.ini.a1.part", false},
        {"calc1.fita", false},
        {".notes.txt", false},            // a hidden file of the user's own
        {".relatorio.final.part", false}, // the user's, however like the writer's it looks
        {".favorecidos.txt.ab.part", false},
        {".IMAGEM.BMP.x1.part", false},
        {".QVL.ini.sixsix.part", false},
        {".notes.bak.k3x9", false},
        {"fita.txt.k3x9.part", false},
        {"relatorio.k3x9.quorvela-part", false},     // not hidden: no name the writer makes
        {".calc1.fita.k3x9.quorvela-part\n", false}, // the writer's name ends at its mark
        {".calc1.fita.k3x9.quorvela-part\nnotes", false},
        {".calc3.fita.k3x9.quorvela-part", false, ::getuid() + 4321}, // another user's
    };
    for (const Case& c : cases) {
        put(path(c.name), "x");
        ASSERT_EQ(::chown(QFile::encodeName(path(c.name)).constData(), c.owner, gid_t(-1)), 0) << c.name;
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(".fifo.ab.quorvela-part")).constData(), 0600), 0);

    EXPECT_EQ(AtomicFileWriter::removeLeftovers(dir.path()), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(QByteArray(c.name).replace('\n', "\\n").constData());
        EXPECT_EQ(QFile::exists(path(c.name)), !c.removed);
    }
    EXPECT_TRUE(QFileInfo::exists(path(".fifo.ab.quorvela-part"))) << "only plain files are removed";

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

// A copy of the program that runs beside the first one without its lock (another tape's) may be
// saving while a new start cleans up: the file its save is writing must outlive the clean-up at
// every step of the save, and the save must land.
TEST_F(DiskFixture, AFileBeingWrittenOutlivesACleanUpAtEveryStepOfTheWrite)
{
    enum class Step { Write, Sync, Close, Rename };
    struct CleaningDisk : FailingFileSystem {
        Step during = Step::Write;
        QString folder;
        int removed = -1;
        void cleanUpAt(Step step)
        {
            if (step == during && removed < 0)
                removed = AtomicFileWriter::removeLeftovers(folder);
        }
        ssize_t write(int fd, const char* data, size_t size) override
        {
            cleanUpAt(Step::Write);
            return FailingFileSystem::write(fd, data, size);
        }
        int fsync(int fd) override
        {
            cleanUpAt(Step::Sync);
            return FailingFileSystem::fsync(fd);
        }
        int close(int fd) override
        {
            const int closed = FailingFileSystem::close(fd);
            cleanUpAt(Step::Close);
            return closed;
        }
        int rename(const QByteArray& from, const QByteArray& to) override
        {
            cleanUpAt(Step::Rename);
            return FailingFileSystem::rename(from, to);
        }
    };
    struct Case {
        const char* name;
        Step step;
    };
    for (const Case& c : std::vector<Case>{{"while writing", Step::Write},
                                           {"before the sync", Step::Sync},
                                           {"after the close, before the rename", Step::Close},
                                           {"at the rename", Step::Rename}}) {
        SCOPED_TRACE(c.name);
        put(path("calc2.fita"), "the last save");
        CleaningDisk cleaning;
        cleaning.during = c.step;
        cleaning.folder = dir.path();
        const AtomicFileWriter::Result saved =
            AtomicFileWriter(cleaning).write(path("calc2.fita"), bigRecord());
        EXPECT_TRUE(saved.written) << saved.error.toStdString();
        EXPECT_EQ(cleaning.removed, 0);
        EXPECT_EQ(bytesOf(path("calc2.fita")), bigRecord());
        EXPECT_EQ(entries(), QStringList{QStringLiteral("calc2.fita")});
    }
}

// The same across processes: a writer in another process that is still writing keeps its file
// through a clean-up, and once that writer is killed, its file is a leftover like any other.
TEST_F(DiskFixture, ALiveWritersFileStaysAndADeadWritersFileGoes)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Stands still in the middle of its write, having said so, until it is killed.
    struct StallingDisk : FailingFileSystem {
        int tell = -1;
        ssize_t write(int, const char*, size_t) override
        {
            const char byte = 1;
            [[maybe_unused]] const ssize_t told = ::write(tell, &byte, 1);
            for (;;)
                ::pause();
        }
    };
    const QByteArray target = QFile::encodeName(path("calc2.fita"));
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(ready[0]);
        StallingDisk stalling;
        stalling.tell = ready[1];
        AtomicFileWriter(stalling).write(QFile::decodeName(target), "never finished");
        ::_exit(1);
    }
    ::close(ready[1]);
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    if (got != 1) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        FAIL() << "the writer never reached its write";
    }
    const QStringList writing = entries();
    EXPECT_EQ(AtomicFileWriter::removeLeftovers(dir.path()), 0);
    EXPECT_EQ(entries(), writing) << "a live writer's file was removed";

    ASSERT_EQ(::kill(writer, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(AtomicFileWriter::removeLeftovers(dir.path()), 1);
    EXPECT_EQ(entries(), QStringList{}) << "the dead writer's file stays";
}

} // namespace

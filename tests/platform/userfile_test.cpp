/*
 * Tests UserFile::read, which reads a path up to a byte limit and reports a Problem instead of
 * hanging or reading without end. Anything that is not a plain file must come back at once as
 * NotAFile with no bytes. A plain file is either refused as TooLarge or cut to the limit,
 * depending on the Excess mode. The last test turns results into messages through a MessageTable
 * built from AppValues, and checks which results are worth telling the user.
 */
#include "platform/userfile.h"

#include "platform/appvalues.h"
#include "platform/messagetable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

namespace
{

class UserFileTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    // Every file in these tests lives in the fixture's temporary folder, which is removed along
    // with its contents when the test ends.
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    void put(const char* name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// Each of these would block open() for ever, or read without end, with a plain open and read:
// every one comes back at once with what it is.
TEST_F(UserFileTest, AnythingButAPlainFileIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("fifo"), path("link-to-fifo")));
    // /dev/zero never ends, so following this link with a plain read would not stop.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("link-to-zero")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(path("socket"));
    // The path must be shorter than sun_path, so that the zeroed address still ends with a
    // terminating zero after the copy.
    ASSERT_LT(size_t(socketPath.size()), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // Binding creates the socket's entry in the folder, giving read a socket file to meet.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    for (const char* name : {"fifo", "link-to-fifo", "link-to-zero", "folder", "socket"}) {
        SCOPED_TRACE(name);
        // Both modes must refuse: cutting cannot make a special file safe to read.
        for (UserFile::Excess excess : {UserFile::Excess::Refuse, UserFile::Excess::Cut}) {
            const UserFile::Contents read = UserFile::read(path(name), 1 << 20, excess);
            EXPECT_EQ(read.problem, UserFile::Problem::NotAFile);
            EXPECT_TRUE(read.bytes.isEmpty());
        }
    }
    ::close(sock);
}

TEST_F(UserFileTest, PlainFilesAreReadWithinTheirBound)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 limit;
        UserFile::Excess excess;
        UserFile::Problem problem;
        QByteArray expected;
        bool cut;
    };
    // The limit is inclusive: 8 bytes pass with a limit of 8, while 9 bytes are either refused
    // with no bytes or cut to the first 8 with cut set.
    const std::vector<Case> cases = {
        {"empty", "", 8, UserFile::Excess::Refuse, UserFile::Problem::None, "", false},
        {"at the bound", "12345678", 8, UserFile::Excess::Refuse, UserFile::Problem::None, "12345678", false},
        {"past the bound, refused", "123456789", 8, UserFile::Excess::Refuse, UserFile::Problem::TooLarge, "",
         false},
        {"past the bound, cut", "123456789", 8, UserFile::Excess::Cut, UserFile::Problem::None, "12345678",
         true},
        {"large, cut", QByteArray(300000, 'a'), 100000, UserFile::Excess::Cut, UserFile::Problem::None,
         QByteArray(100000, 'a'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.name, c.bytes);
        const UserFile::Contents read = UserFile::read(path(c.name), c.limit, c.excess);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.bytes, c.expected);
        EXPECT_EQ(read.cut, c.cut);
    }
    // The two-argument call uses the default Excess mode; a missing path is reported as Missing.
    EXPECT_EQ(UserFile::read(path("missing"), 8).problem, UserFile::Problem::Missing);
}

TEST_F(UserFileTest, ReasonsAreTheUsersWords)
{
    AppValues values;
    // With Idioma 2, the table produces the English texts that the checks below expect.
    values.Idioma = 2;
    MessageTable messages(values);
    put("big", QByteArray(2048, 'x'));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);

    const UserFile::Contents tooLarge = UserFile::read(path("big"), 1024);
    EXPECT_TRUE(UserFile::worthTelling(tooLarge));
    // The limit of 1024 bytes is written as "1 KiB" in the message.
    EXPECT_EQ(UserFile::reason(tooLarge, messages).toStdString(),
              "It holds more than 1 KiB, far more than a file of this kind holds, so it was not read.");
    const UserFile::Contents cut = UserFile::read(path("big"), 1024, UserFile::Excess::Cut);
    EXPECT_TRUE(UserFile::worthTelling(cut));
    EXPECT_EQ(UserFile::reason(cut, messages).toStdString(),
              "It holds more than 1 KiB: only that first part was read.");
    const UserFile::Contents fifo = UserFile::read(path("fifo"), 1024);
    EXPECT_TRUE(UserFile::reason(fifo, messages).startsWith(QStringLiteral("It is not a plain file")));
    // A missing file gets no message at all, unlike a file that is too large, cut, or not a plain
    // file.
    EXPECT_FALSE(UserFile::worthTelling(UserFile::read(path("missing"), 1024)));
}

} // namespace

#include "core/tapestatefile.h"

#include "platform/numbertext.h"
#include "support/failingfilesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <unistd.h>

namespace
{

QString tapeLine(const QString& value, const QString& marker)
{
    return value.rightJustified(24, QLatin1Char(' ')) + marker + QStringLiteral("\r\n");
}

class TapeStateFileTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    NumberText numbers{QLatin1Char(','), QLatin1Char('.')};
    QString path() const { return dir.filePath(QStringLiteral("calc1.fita")); }

    QByteArray readBytes(const QString& p) const
    {
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void writeBytes(const QByteArray& bytes) const
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(TapeStateFileTest, LongTapeRoundTripsExactlyAndIsWrittenBackByteIdentical)
{
    TapeState state;
    state.date = QStringLiteral("12/12/2026");
    for (int i = 0; i < 300; ++i)
        state.tape += tapeLine(QString::number(i) + QStringLiteral(",50"),
                               i % 2 ? QStringLiteral(" ×") : QStringLiteral(" ÷"));
    state.total = QStringLiteral("1.234,50");
    state.pendingOperator = QStringLiteral("*");
    state.entry = QStringLiteral("0");
    state.display = QStringLiteral("1.234,50");
    state.counter = QStringLiteral("007");

    QString error;
    ASSERT_TRUE(TapeStateFile::write(path(), state, &error)) << error.toStdString();
    const QByteArray written = readBytes(path());
    EXPECT_TRUE(written.endsWith("\"007\"\r\n"));

    const auto result = TapeStateFile::read(path(), numbers);
    ASSERT_EQ(result.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(result.state, state);

    ASSERT_TRUE(TapeStateFile::write(path(), result.state, &error));
    EXPECT_EQ(readBytes(path()), written);
}

TEST_F(TapeStateFileTest, QuoteTypedIntoTheTapeDoesNotShiftLaterFields)
{
    TapeState state{QStringLiteral("12/12/2026"), QStringLiteral("note \"urgent\", pay\r\n\""),
                    QStringLiteral("10,00"),      QStringLiteral("+"),
                    QStringLiteral("0"),          QStringLiteral("10,00"),
                    QStringLiteral("001")};
    ASSERT_TRUE(TapeStateFile::write(path(), state, nullptr));
    const auto result = TapeStateFile::read(path(), numbers);
    ASSERT_EQ(result.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(result.state, state);
}

TEST_F(TapeStateFileTest, RecordWrittenWithoutDoubledQuotesReadsAsBefore)
{
    writeBytes("\"11/12/2026\",\"       5 +\r\n\",\"5\",\"\",\"0\",\"5\",\"001\"\r\n");
    const auto result = TapeStateFile::read(path(), numbers);
    ASSERT_EQ(result.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(result.state.tape, QStringLiteral("       5 +\r\n"));
    EXPECT_EQ(result.state.pendingOperator, QString());
    EXPECT_EQ(result.state.counter, QStringLiteral("001"));
}

TEST_F(TapeStateFileTest, MissingOrEmptyFileCountsAsMissing)
{
    EXPECT_EQ(TapeStateFile::read(path(), numbers).status, TapeStateFile::Status::Missing);
    writeBytes("\r\n");
    EXPECT_EQ(TapeStateFile::read(path(), numbers).status, TapeStateFile::Status::Missing);
}

TEST_F(TapeStateFileTest, BadRecordIsPutAsideNotLost)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"six fields", "\"a\",\"b\",\"1\",\"+\",\"0\",\"1\"\r\n"},
        {"eight fields", "\"a\",\"b\",\"1\",\"+\",\"0\",\"1\",\"001\",\"x\"\r\n"},
        {"counter not a number", "\"a\",\"b\",\"1\",\"+\",\"0\",\"1\",\"abc\"\r\n"},
        {"total not a number", "\"a\",\"b\",\"x1\",\"+\",\"0\",\"1\",\"001\"\r\n"},
        {"unterminated quote", "\"a\",\"b,\"1\",\"+\",\"0\",\"1\",\"001\r\n"},
        {"garbage", "PK\x03\x04 not a tape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(c.bytes);
        const auto result = TapeStateFile::read(path(), numbers);
        EXPECT_EQ(result.status, TapeStateFile::Status::Bad);
        EXPECT_EQ(result.keptAs, path() + QStringLiteral(".bad"));
        EXPECT_FALSE(QFile::exists(path()));
        EXPECT_EQ(readBytes(path() + QStringLiteral(".bad")), c.bytes);
    }
}

TEST_F(TapeStateFileTest, SecondBadRecordDoesNotOverwriteTheFirstOneKeptAside)
{
    const QByteArray first("\"a\",\"first tape\",\"x1\",\"+\",\"0\",\"1\",\"001\"\r\n");
    const QByteArray second("\"a\",\"second tape\",\"x2\",\"+\",\"0\",\"1\",\"001\"\r\n");
    writeBytes(first);
    ASSERT_EQ(TapeStateFile::read(path(), numbers).status, TapeStateFile::Status::Bad);
    writeBytes(second);
    const auto result = TapeStateFile::read(path(), numbers);
    EXPECT_EQ(result.status, TapeStateFile::Status::Bad);
    EXPECT_EQ(result.keptAs, path() + QStringLiteral(".bad"));
    EXPECT_EQ(readBytes(path() + QStringLiteral(".bad")), second);
    EXPECT_EQ(readBytes(path() + QStringLiteral(".bad.1")), first);
}

TEST_F(TapeStateFileTest, FailedWriteIsReportedAndLeavesTheOldFile)
{
    const QByteArray old("\"11/12/2026\",\"       5 +\r\n\",\"5\",\"\",\"0\",\"5\",\"001\"\r\n");
    struct Case {
        const char* name;
        qint64 spaceLeft;
    };
    for (const Case& c : std::vector<Case>{{"disk full", 0}, {"4 KiB free", 4096}}) {
        SCOPED_TRACE(c.name);
        writeBytes(old);
        FailingFileSystem disk;
        disk.spaceLeft = c.spaceLeft;
        TapeState state;
        state.tape = QString(9000, QLatin1Char('x'));
        state.total = state.display = QStringLiteral("1");
        state.counter = QStringLiteral("001");
        QString error;
        EXPECT_FALSE(TapeStateFile::write(path(), state, &error, disk));
        EXPECT_EQ(error, QStringLiteral("No space left on device"));
        EXPECT_EQ(readBytes(path()), old);
    }
}

// A file that is there but cannot be read is not a missing one: the next save would replace
// a tape nobody has seen.
TEST_F(TapeStateFileTest, UnreadableFileIsPutAsideNotOverwritten)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    std::vector<Case> cases = {
        {"a folder where the file should be", [](const QString& p) { QDir().mkpath(p); }},
        // Neither may hold the start: a FIFO would block the open, the device never ends.
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"a link to an endless device",
         [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); }},
        {"larger than any tape",
         [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(TapeStateFile::kMaxBytes + 1));
         }},
    };
    // The administrator reads every file whatever its mode.
    if (::geteuid() != 0) {
        cases.push_back({"write-only file", [this](const QString& p) {
                             writeBytes("\"a\",\"tape\",\"1\",\"+\",\"0\",\"1\",\"001\"\r\n");
                             QFile::setPermissions(p, QFile::WriteOwner);
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path()).removeRecursively();
        QFile::remove(path());
        QDir(path() + ".bad").removeRecursively();
        QFile::remove(path() + ".bad");
        c.make(path());
        const auto result = TapeStateFile::read(path(), numbers);
        EXPECT_EQ(result.status, TapeStateFile::Status::Bad);
        EXPECT_EQ(result.keptAs, path() + QStringLiteral(".bad"));
        EXPECT_FALSE(QFileInfo::exists(path()));
        EXPECT_TRUE(QFileInfo::exists(path() + QStringLiteral(".bad")));
    }
}

} // namespace

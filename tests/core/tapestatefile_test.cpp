/*
 * Checks the tape state file against real files in a temporary folder: a full record written, read
 * back and written again; records in the other system's code page re-saved in UTF-8; quotes inside
 * the tape; older unescaped records; missing, bad and unreadable files; a failing disk; and the
 * size bound. read returns a status and the state, and for a Bad file the name it was moved to.
 * write returns whether it succeeded and fills an error text. Several tests run a table of cases
 * through one fixture, so each case lays its file down again first.
 */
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

// Right-justifies the value to 24 characters, then adds the marker and CRLF. For example, "3,50"
// gets 20 leading spaces. A longer value is kept whole, because rightJustified does not truncate
// by default.
QString tapeLine(const QString& value, const QString& marker)
{
    return value.rightJustified(24, QLatin1Char(' ')) + marker + QStringLiteral("\r\n");
}

class TapeStateFileTest : public testing::Test
{
protected:
    // Each test gets a fresh folder that is removed with the fixture, so no test sees another's
    // files or leftover .bad copies.
    QTemporaryDir dir;
    // Passed to read, which judges the numeric fields with it. The bad-record cases show that a
    // total or counter that is not a number makes the file Bad.
    NumberText numbers{QLatin1Char(','), QLatin1Char('.')};
    // The one file name every test uses; the names that bad files are moved to are derived from
    // it.
    QString path() const { return dir.filePath(QStringLiteral("calc1.fita")); }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT can only return from a void function.
    // A failed open yields an empty array and the test goes on.
    QByteArray readBytes(const QString& p) const
    {
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Opening WriteOnly truncates any existing file, so each case starts from exactly these bytes,
    // including bytes the writer itself would never produce. A failed ASSERT here only leaves this
    // helper, not the test.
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
    // With 300 lines the tape is long, and odd and even lines take different non-ASCII markers.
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
    // The counter is the last field, quoted, and the record ends with CRLF.
    EXPECT_TRUE(written.endsWith("\"007\"\r\n"));

    const auto result = TapeStateFile::read(path(), numbers);
    ASSERT_EQ(result.status, TapeStateFile::Status::Ok);
    // The whole state is compared, so every field must come back unchanged.
    EXPECT_EQ(result.state, state);

    // Writing the state that was just read must give the same bytes, so a read-then-save cycle
    // leaves the file as it was.
    ASSERT_TRUE(TapeStateFile::write(path(), result.state, &error));
    EXPECT_EQ(readBytes(path()), written);
}

// A record brought from the other system is in its code page; one the user edited there has
// lines of both. Read and saved again, every character is there in UTF-8, none as U+FFFD.
TEST_F(TapeStateFileTest, RecordInTheOtherSystemsCodePageIsSavedBackInUtf8WithEveryCharacter)
{
    // lead lets a case put bytes before the record, such as the byte order mark in the last case.
    struct Case {
        const char* name;
        QByteArray tape;      // field 2 as the file holds it
        QByteArray saved;     // field 2 as the next save writes it
        QByteArray lead = {}; // before the record
    };
    // Each case pairs field 2 as found with field 2 as the next save writes it. The first case is
    // already UTF-8 and must come back unchanged.
    const std::vector<Case> cases = {
        {"UTF-8", "       5,00 \xC3\x97\r\n       2,00 \xC3\xB7\r\ncaf\xC3\xA9 S\xC3\xA3o Jos\xC3\xA9\r\n",
         "       5,00 \xC3\x97\r\n       2,00 \xC3\xB7\r\ncaf\xC3\xA9 S\xC3\xA3o Jos\xC3\xA9\r\n"},
        {"Windows-1252", "       5,00 \xD7\r\n       2,00 \xF7\r\ncaf\xE9 S\xE3o Jos\xE9 \x80 \x93ok\x94\r\n",
         "       5,00 \xC3\x97\r\n       2,00 \xC3\xB7\r\ncaf\xC3\xA9 S\xC3\xA3o Jos\xC3\xA9 \xE2\x82\xAC "
         "\xE2\x80\x9Cok\xE2\x80\x9D\r\n"},
        {"mixed lines", "       5,00 \xC3\x97\r\n       2,00 \xF7\r\nS\xC3\xA3o\r\ncaf\xE9\r\n",
         "       5,00 \xC3\x97\r\n       2,00 \xC3\xB7\r\nS\xC3\xA3o\r\ncaf\xC3\xA9\r\n"},
        // One stray byte in a UTF-8 line, and both systems in one line: only the bytes outside a
        // UTF-8 sequence are the code page's.
        {"stray byte", "       5,00 \xC3\x97 caf\xC3\xA9 \xFF\r\n",
         "       5,00 \xC3\x97 caf\xC3\xA9 \xC3\xBF\r\n"},
        {"mixed in one line", "      12,00 \xC3\x97 \xF7\r\n", "      12,00 \xC3\x97 \xC3\xB7\r\n"},
        // The five bytes the code page leaves empty still stand for a character each.
        {"bytes without a character", "a\x81 b\x8D c\x8F d\x90 e\x9D\r\n",
         "a\xC2\x81 b\xC2\x8D c\xC2\x8F d\xC2\x90 e\xC2\x9D\r\n"},
        // A UTF-8 sequence cut short is no UTF-8: its bytes are the code page's.
        {"cut sequence", "x \xC3\r\n", "x \xC3\x83\r\n"},
        {"Windows-1252 after a byte order mark", "caf\xE9\r\n", "caf\xC3\xA9\r\n", "\xEF\xBB\xBF"},
    };
    // Every field except the tape is plain ASCII, so between the bytes read and the bytes written
    // only field 2 can differ.
    auto record = [](const QByteArray& tape) {
        return "\"12/12/2026\",\"" + tape + "\",\"7,00\",\"+\",\"0\",\"7,00\",\"002\"\r\n";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected output has no lead, so after a save the byte order mark is gone and the
        // record starts the file.
        writeBytes(c.lead + record(c.tape));
        const auto result = TapeStateFile::read(path(), numbers);
        ASSERT_EQ(result.status, TapeStateFile::Status::Ok);
        // A replacement character would mean some byte could not be decoded and was lost.
        EXPECT_FALSE(result.state.tape.contains(QChar::ReplacementCharacter));
        QString error;
        ASSERT_TRUE(TapeStateFile::write(path(), result.state, &error)) << error.toStdString();
        EXPECT_EQ(readBytes(path()), record(c.saved));
    }
}

TEST_F(TapeStateFileTest, QuoteTypedIntoTheTapeDoesNotShiftLaterFields)
{
    // The tape holds quotes, a comma and a CRLF, and it ends with a quote. Any of these would end
    // field 2 early or split it unless the writer escapes them.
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
    // No quote inside a field is doubled, and the fourth field is an empty pair of quotes.
    writeBytes("\"11/12/2026\",\"       5 +\r\n\",\"5\",\"\",\"0\",\"5\",\"001\"\r\n");
    const auto result = TapeStateFile::read(path(), numbers);
    ASSERT_EQ(result.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(result.state.tape, QStringLiteral("       5 +\r\n"));
    // An empty quoted field reads as an empty string.
    EXPECT_EQ(result.state.pendingOperator, QString());
    EXPECT_EQ(result.state.counter, QStringLiteral("001"));
}

TEST_F(TapeStateFileTest, MissingOrEmptyFileCountsAsMissing)
{
    EXPECT_EQ(TapeStateFile::read(path(), numbers).status, TapeStateFile::Status::Missing);
    // A file holding only a line end is treated like no file at all.
    writeBytes("\r\n");
    EXPECT_EQ(TapeStateFile::read(path(), numbers).status, TapeStateFile::Status::Missing);
}

TEST_F(TapeStateFileTest, BadRecordIsPutAsideNotLost)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The cases cover too few and too many fields, a counter or total that is not a number, a
    // quote left open, and bytes that are no record at all.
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
        // A bad file is renamed with the .bad suffix, its bytes unchanged, and nothing is left
        // under the original name, so the next save starts fresh.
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
    // This read moves the first record to the .bad name.
    ASSERT_EQ(TapeStateFile::read(path(), numbers).status, TapeStateFile::Status::Bad);
    writeBytes(second);
    const auto result = TapeStateFile::read(path(), numbers);
    EXPECT_EQ(result.status, TapeStateFile::Status::Bad);
    EXPECT_EQ(result.keptAs, path() + QStringLiteral(".bad"));
    // The newest bad file takes the .bad name, and the one already there is found under .bad.1.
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
    // Both cases leave less room than the 9000-character tape needs, so the write fails either at
    // once or partway through.
    for (const Case& c : std::vector<Case>{{"disk full", 0}, {"4 KiB free", 4096}}) {
        SCOPED_TRACE(c.name);
        writeBytes(old);
        FailingFileSystem disk;
        disk.spaceLeft = c.spaceLeft;
        TapeState state;
        // 9000 bytes is more than the 4096 left in the second case.
        state.tape = QString(9000, QLatin1Char('x'));
        state.total = state.display = QStringLiteral("1");
        state.counter = QStringLiteral("001");
        QString error;
        EXPECT_FALSE(TapeStateFile::write(path(), state, &error, disk));
        // The error carries the system's text for a full disk.
        EXPECT_EQ(error, QStringLiteral("No space left on device"));
        // After the failure the old record is still whole under the file's name.
        EXPECT_EQ(readBytes(path()), old);
    }
}

// The next start reads no record past the bound: such a record is not written, and the file
// keeps the last one that start reads. The reason says why, with the bound.
TEST_F(TapeStateFileTest, RecordLargerThanTheReaderTakesIsNotWritten)
{
    const QByteArray old("\"11/12/2026\",\"       5 +\r\n\",\"5\",\"\",\"0\",\"5\",\"001\"\r\n");
    // Date, operator and entry stay empty. The record is therefore 14 quotes, 6 commas, CRLF and
    // the 5 characters of total, display and counter: 27 bytes around the tape. A tape of
    // kMaxBytes - 27 makes exactly kMaxBytes.
    TapeState state;
    state.total = state.display = QStringLiteral("1");
    state.counter = QStringLiteral("001");
    struct Case {
        const char* name;
        qsizetype tapeSize;
        bool written;
    };
    // The record adds 27 bytes of quotes, commas and short fields to its tape.
    for (const Case& c : std::vector<Case>{{"exactly the bound", TapeStateFile::kMaxBytes - 27, true},
                                           {"one byte more", TapeStateFile::kMaxBytes - 26, false}}) {
        SCOPED_TRACE(c.name);
        writeBytes(old);
        state.tape = QString(c.tapeSize, QLatin1Char('x'));
        QString error;
        EXPECT_EQ(TapeStateFile::write(path(), state, &error), c.written) << error.toStdString();
        if (c.written) {
            // A record of exactly kMaxBytes is written and read back as Ok, so the bound itself is
            // allowed on both sides.
            EXPECT_EQ(QFileInfo(path()).size(), TapeStateFile::kMaxBytes);
            EXPECT_EQ(TapeStateFile::read(path(), numbers).status, TapeStateFile::Status::Ok);
        } else {
            EXPECT_EQ(error, QStringLiteral("The file would hold more than 64 MiB, more than Quorvela reads "
                                            "back at its next start."));
            // The refused record leaves the previous file untouched.
            EXPECT_EQ(readBytes(path()), old);
        }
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
    // Something stands under the name in every case, but no case holds a readable record within
    // the bound.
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
             // One byte past the bound, which is more than any record that write accepts.
             ASSERT_TRUE(f.resize(TapeStateFile::kMaxBytes + 1));
         }},
    };
    // The administrator reads every file whatever its mode.
    if (::geteuid() != 0) {
        // Writes a valid record, then leaves only the owner's write permission, so the file is
        // there but cannot be opened for reading.
        cases.push_back({"write-only file", [this](const QString& p) {
                             writeBytes("\"a\",\"tape\",\"1\",\"+\",\"0\",\"1\",\"001\"\r\n");
                             QFile::setPermissions(p, QFile::WriteOwner);
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the name and .bad are cleared, as a folder or as a file. The folder case leaves a
        // directory, and a leftover .bad would push this case's copy to .bad.1.
        QDir(path()).removeRecursively();
        QFile::remove(path());
        QDir(path() + ".bad").removeRecursively();
        QFile::remove(path() + ".bad");
        c.make(path());
        const auto result = TapeStateFile::read(path(), numbers);
        // Even a folder, a FIFO or a link is moved aside under .bad instead of being read or
        // overwritten.
        EXPECT_EQ(result.status, TapeStateFile::Status::Bad);
        EXPECT_EQ(result.keptAs, path() + QStringLiteral(".bad"));
        EXPECT_FALSE(QFileInfo::exists(path()));
        EXPECT_TRUE(QFileInfo::exists(path() + QStringLiteral(".bad")));
    }
}

} // namespace

/*
 * Tests TapeLine's block helpers and TapeSession, which works over the fixture's CalculatorModel.
 * appendToolBlock and appendGroupingSummary finish the running calculation before they add a
 * block. endDay writes the tape and the calculation to a state file. startDay on the next run
 * restores that record when its date is today; for any other date it sends the old tape to the
 * backup and starts with today's header. The fixture points DirWindows at a temporary folder, so
 * each test has its own calc1.fita. restart imitates a new run by rebuilding the model and the
 * session before startDay.
 */
#include "core/tapeline.h"
#include "core/tapesession.h"
#include "core/tapestatefile.h"
#include "platform/filesystem.h"
#include "tapefixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(TapeLineBlocks, EndsABlock_OnlyATapeClosedByTheBlockEndLineOrADateHeader)
{
    struct Case {
        const char* name;
        QString tape;
        bool endsABlock;
    };
    // A tape ends a block only when its last line is the block-end line or a date header; a total
    // or operator line leaves the block open.
    const std::vector<Case> cases = {
        {"empty tape", QString(), false},
        {"block-end line", QStringLiteral("                  100,00 +\r\n =========================\r\n"),
         true},
        {"date header", QStringLiteral(" 15/03/2024 ==============\r\n"), true},
        {"total line", QStringLiteral("                  100,00 T\r\n"), false},
        {"operator line", QStringLiteral("                  100,00 +\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TapeLine::endsABlock(c.tape), c.endsABlock);
    }
}

TEST(TapeLineBlocks, IsFull_OnlyAboveTwentyOneThousandCharacters)
{
    // The limit is exclusive: 21000 characters is not yet full, and 21001 is.
    EXPECT_FALSE(TapeLine::isFull(QString(21000, QLatin1Char('x'))));
    EXPECT_TRUE(TapeLine::isFull(QString(21001, QLatin1Char('x'))));
}

TEST(TapeLineBlocks, Closed_EndsTheBlockWithTheBlockEndLine)
{
    // closed adds CR LF and the block-end line after the text as given, and the result counts as
    // ending a block.
    const QString closed = TapeLine::closed(QStringLiteral("                  100,00 "));
    EXPECT_EQ(closed, QStringLiteral("                  100,00 \r\n =========================\r\n"));
    EXPECT_TRUE(TapeLine::endsABlock(closed)) << "a closed block needs no further equals";
}

TEST(TapeLineBlocks, FittedCutsLabelsButRightAlignedNeverCutsANumber)
{
    // label right-justifies to 26 columns, and fitted cuts to the width, so 9 keeps "à vista l".
    // rightAligned pads on the left with the given fill but leaves a longer number whole, so
    // "1.234.567,89" stays intact at width 5.
    EXPECT_EQ(TapeLine::label(QStringLiteral("INITIAL VALUE ")),
              QStringLiteral("            INITIAL VALUE "));
    EXPECT_EQ(TapeLine::fitted(QStringLiteral("à vista longa"), 9), QStringLiteral("à vista l"));
    EXPECT_EQ(TapeLine::rightAligned(QStringLiteral("1.234.567,89"), 5), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(TapeLine::rightAligned(QStringLiteral("7"), 3, u'.'), QStringLiteral("..7"));
}

// The calculator of TapeTest with a session over it, its state file in a folder of its own.
class TapeSessionTest : public TapeTest
{
protected:
    TapeSessionTest()
        : sessionMessages(values,
                          QString::fromLatin1(kTable) +
                              QStringLiteral("230\t2\tThe tape could not be saved to:||\\u008D||\\u017D\n"
                                             "550\t2\tThe tape did not read. It was kept as:||\\u008D\n"))
    {
        // The state file's name is appended to DirWindows, giving dir/calc1.fita as the tests
        // below expect.
        values.DirWindows = dir.path() + QStringLiteral("/");
        makeSession();
    }

    void makeSession()
    {
        // The session shares the fixture's model and clock, so moving clock.date between endDay
        // and startDay changes the day the record is compared against.
        session = std::make_unique<TapeSession>(*model, values, sessionMessages, numbers, tapeBoxes, clock,
                                                FileSystem::local());
    }

    // A calculator started anew (as on the next run), its session starting the day.
    void restart()
    {
        resetTape();
        makeSession();
        session->startDay();
    }

    static QString block()
    {
        return QStringLiteral("           INITIAL VALUE \r\n                  100,00 ");
    }

    QTemporaryDir dir;
    MessageTable sessionMessages;
    std::unique_ptr<TapeSession> session;
};

TEST_F(TapeSessionTest, ToolBlockClosesWhatWasAppliedThenGoesOnClosedAndTheCalculationIsCleared)
{
    type("12+3+");
    session->appendToolBlock(block());
    // The open "12+3+" is finished first, with the "3,00 =" line, the count, the 15,00 total and
    // an end line, before the tool block and its own end line. The counter goes back to 000, the
    // pending operator stays "+", and no box is shown.
    EXPECT_EQ(lines(), (QStringList{op("12,00", "+"), op("3,00", "="), count("002"), totalLine("15,00"),
                                    end(), QStringLiteral("           INITIAL VALUE "),
                                    QStringLiteral("                  100,00 "), end()}));
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));
    EXPECT_EQ(model->total(), model->display());
    EXPECT_EQ(model->counter(), QStringLiteral("000"));
    EXPECT_FALSE(model->keyValue(QStringLiteral("chkIgual")));
    EXPECT_TRUE(tapeBoxes.shown.isEmpty());
}

TEST_F(TapeSessionTest, ToolBlockAfterAClosedBlockSendsNoEquals)
{
    // "12+=" already ends with a closed total block, so only the closed tool block is appended.
    type("12+=");
    const QString before = model->tape();
    session->appendToolBlock(block());
    EXPECT_EQ(model->tape(), before + TapeLine::closed(block()))
        << "no second total block, no extra end line";
}

TEST_F(TapeSessionTest, ToolBlockOnAFullTapeAsksAndGoesOnWhateverTheAnswer)
{
    struct Case {
        const char* name;
        MessageBoxes::Answer answer;
        bool cleared;
    };
    const std::vector<Case> cases = {{"No keeps the tape", MessageBoxes::Answer::No, false},
                                     {"Yes clears it first", MessageBoxes::Answer::Yes, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTape();
        makeSession();
        QString full = model->tape();
        // The tape is grown past kFullLength and closed, so appendToolBlock asks row 4's Yes/No
        // question. Yes clears the tape to today's header and No keeps it; in both cases the
        // closed tool block follows.
        while (full.size() <= TapeLine::kFullLength)
            full += QStringLiteral("                  100,00 +\r\n");
        full += TapeLine::blockEnd();
        model->restoreTape(full);
        tapeBoxes.shown.clear();
        tapeBoxes.answers = {c.answer};

        session->appendToolBlock(block());

        ASSERT_EQ(tapeBoxes.shown.size(), 1);
        EXPECT_EQ(tapeBoxes.shown[0].text, tapeMessages.TextoRecurso(4));
        EXPECT_EQ(tapeBoxes.shown[0].buttons, MessageBoxes::Buttons::YesNo);
        const QString expected =
            (c.cleared ? QStringLiteral(" 15/03/2024 ==============\r\n") : full) + TapeLine::closed(block());
        EXPECT_EQ(model->tape(), expected);
    }
}

TEST_F(TapeSessionTest, GroupingSummaryFinishesClearsThenAppendsTheBlockAsItStands)
{
    // "7+" is finished with "=" and a 7,00 total. The summary, which already ends with the
    // block-end line, is then appended unchanged.
    type("7+");
    const QString summary = QStringLiteral("     CAPITALIZATION TOTAL:\r\n") + TapeLine::blockEnd();
    session->appendGroupingSummary(summary);
    EXPECT_EQ(lines(), (QStringList{op("7,00", "="), count("001"), totalLine("7,00"), end(),
                                    QStringLiteral("     CAPITALIZATION TOTAL:"), end()}));
    EXPECT_EQ(model->counter(), QStringLiteral("000"));
}

// The summary is a block of its own, not a value: nothing of it, nor of the calculation finished
// before it, may be left in the display to be added to the next one.
TEST_F(TapeSessionTest, GroupingSummaryLeavesTheDisplayAndTheTotalAtZero)
{
    // "7+2" leaves an entry of 2 not yet applied. After the summary, the display, total and entry
    // are zero and only the "+" remains, so the next "5+=" totals 5,00 with nothing of 7 or 2
    // carried into it.
    type("7+2");
    session->appendGroupingSummary(QStringLiteral("     CAPITALIZATION TOTAL:\r\n") + TapeLine::blockEnd());
    EXPECT_EQ(model->display(), QStringLiteral("0,00"));
    EXPECT_EQ(model->total(), QStringLiteral("0,00"));
    EXPECT_EQ(model->entry(), QStringLiteral("0"));
    EXPECT_EQ(model->pendingOperator(), QStringLiteral("+"));

    type("5+=");
    EXPECT_TRUE(lines().contains(totalLine("5,00"))) << lines().join(u'|').toStdString();
}

TEST_F(TapeSessionTest, SameDayBringsTheCalculationBackAndANewDayClearsTheTape)
{
    // endDay must succeed before restart can read the record. On the same date, the tape, the
    // 15,00 total and counter 002 come back. After the clock moves to 16/03, the tape holds only
    // that day's header, and the backup stays empty because the option is off.
    type("12+3+");
    const QString tape = model->tape();
    ASSERT_TRUE(session->endDay());

    restart();
    EXPECT_EQ(model->tape(), tape);
    EXPECT_EQ(model->total(), QStringLiteral("15,00"));
    EXPECT_EQ(model->counter(), QStringLiteral("002"));

    ASSERT_TRUE(session->endDay());
    clock.date = QDate(2024, 3, 16);
    restart();
    EXPECT_EQ(model->tape(), QStringLiteral(" 16/03/2024 ==============\r\n"));
    EXPECT_EQ(model->counter(), QStringLiteral("000"));
    EXPECT_TRUE(backup.contents.isEmpty()) << "the backup option is off in this fixture";
}

// A record from another day, earlier or later (a clock set wrong for a while, a record copied
// from another machine), is not today's calculation: the day starts afresh, the old tape goes
// to the backup first.
TEST_F(TapeSessionTest, RecordOfAnotherDayStartsANewDayWhetherEarlierOrLater)
{
    struct Case {
        const char* name;
        QDate recordDate;
    };
    const std::vector<Case> cases = {{"yesterday's", QDate(2024, 3, 14)},
                                     {"a week ahead", QDate(2024, 3, 22)},
                                     {"next year's same day", QDate(2025, 3, 15)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is written under the other date, then the session starts on 15/03 with the
        // backup option on. The old tape must lead the backup contents, while the tape restarts
        // with only today's header, counter 000 and a zero total.
        clock.date = c.recordDate;
        resetTape();
        makeSession();
        type("12+3+");
        const QString tape = model->tape();
        ASSERT_TRUE(session->endDay());

        clock.date = QDate(2024, 3, 15);
        resetTape();
        backup.contents.clear();
        model->setBackupEnabled(true);
        makeSession();
        session->startDay();

        EXPECT_EQ(model->tape(), header());
        EXPECT_EQ(model->counter(), QStringLiteral("000"));
        EXPECT_EQ(model->total(), QStringLiteral("0,00"));
        EXPECT_TRUE(QString::fromUtf8(backup.contents).startsWith(tape)) << "the old day's tape is kept";
    }
}

// A folder takes the state file's name, so endDay returns false and shows one Exclamation box: row
// 230's lead, the path, then a reason that cannot be empty.
TEST_F(TapeSessionTest, RecordThatCannotBeWrittenIsReportedWithItsReason)
{
    // The state file's name taken by a folder: the write must fail and say so.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("calc1.fita/inside")));
    tapeBoxes.shown.clear();
    EXPECT_FALSE(session->endDay());
    ASSERT_EQ(tapeBoxes.shown.size(), 1);
    const QString path = dir.path() + QStringLiteral("/calc1.fita");
    const QString lead =
        QStringLiteral("The tape could not be saved to:\r\n\r\n") + path + QStringLiteral("\r\n\r\n");
    EXPECT_TRUE(tapeBoxes.shown[0].text.startsWith(lead)) << tapeBoxes.shown[0].text.toStdString();
    EXPECT_GT(tapeBoxes.shown[0].text.size(), lead.size()) << "the reason follows the file";
    EXPECT_EQ(tapeBoxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
}

// A record that does not read is put aside and the day starts with an empty tape: the user is
// told once where it went, so that it is not taken for lost, and the next start says nothing.
TEST_F(TapeSessionTest, RecordPutAsideAtTheStartIsToldOnceWithItsNewName)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"not a record", "just some text\r\n"},
        {"six fields", "\"15/03/2024\",\"tape\",\"1\",\"+\",\"0\",\"1\"\r\n"},
    };
    const QString path = dir.path() + QStringLiteral("/calc1.fita");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a put-aside copy left by the one before it.
        QFile::remove(path + QStringLiteral(".bad"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        tapeBoxes.shown.clear();
        // The start itself shows nothing. The first tellKeptAside names the new path ending in
        // ".bad", and the second call stays silent.
        restart();
        EXPECT_TRUE(tapeBoxes.shown.isEmpty()) << "a box in the middle of the start";
        session->tellKeptAside();
        session->tellKeptAside();
        ASSERT_EQ(tapeBoxes.shown.size(), 1);
        EXPECT_EQ(tapeBoxes.shown[0].text, QStringLiteral("The tape did not read. It was kept as:\r\n\r\n") +
                                               path + QStringLiteral(".bad"));
        EXPECT_EQ(tapeBoxes.shown[0].icon, MessageBoxes::Icon::Exclamation);

        // A good record written by endDay reads on the next start, so nothing is put aside and
        // tellKeptAside says nothing.
        ASSERT_TRUE(session->endDay());
        tapeBoxes.shown.clear();
        restart();
        session->tellKeptAside();
        EXPECT_TRUE(tapeBoxes.shown.isEmpty()) << tapeBoxes.shown[0].text.toStdString();
    }
}

} // namespace

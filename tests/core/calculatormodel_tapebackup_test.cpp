// Clearing the tape: the backup record appended to calcula.txt, when none is written, the
// warning on a large file, and what happens when the record cannot be written.
#include "tapefixture.h"

#include "platform/localappendfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{

// "5 × 3 =" on the tape of 15/03/2024, as the backup record of a clearing at 14:05:09. The
// multiplication sign is written in UTF-8.
const QByteArray kRecordOfFiveTimesThree = " 15/03/2024 ==============\r\n"
                                           "                    5,00 \xC3\x97"
                                           "\r\n"
                                           "                    3,00 =\r\n"
                                           " 002                      \r\n"
                                           "                   15,00 T\r\n"
                                           " =========================\r\n"
                                           " =========================\r\n"
                                           "\r\n"
                                           "        BKP = 14:05:09 hs.\r\n"
                                           "\r\n"
                                           " =========================\r\n";

// Clears the tape through mnuLimpar_Click with the backup option and checks the record written to
// the fixture's backup object, which keeps the appended contents, a starting size and an injected
// failure. No record is written when the option is off or the tape holds no more than its header.
// After a write, a file past kBackupWarningSize brings a warning and a backup-view request while
// the window is visible. A failed write asks, with No as the default, whether to clear anyway, and
// mnuLimpar_Click returns whether the tape was cleared. The last tests run LocalAppendFile on a
// real temporary folder, and expectCleared checks the header-only tape, the counter and the
// display.
class CalculatorTapeBackupTest : public TapeTest
{
protected:
    void expectCleared()
    {
        EXPECT_EQ(model->tape(), header());
        EXPECT_EQ(model->counter(), QStringLiteral("000"));
        EXPECT_EQ(model->display(), QStringLiteral("0,00"));
    }
};

TEST_F(CalculatorTapeBackupTest, ClearingAppendsTheTapeAndATimeStampedClosingBlock)
{
    model->setBackupEnabled(true);
    type("5*3=");
    EXPECT_TRUE(model->mnuLimpar_Click());

    // The record is the tape, one more closing line, a blank line, the BKP line, a blank line and
    // a final closing line.
    EXPECT_EQ(backup.contents, kRecordOfFiveTimesThree);
    expectCleared();
    EXPECT_TRUE(tapeBoxes.shown.isEmpty());

    // The next clearing adds its record after the first.
    type("5*3=");
    model->mnuLimpar_Click();
    // Records are appended one after another, never replaced.
    EXPECT_EQ(backup.contents, kRecordOfFiveTimesThree + kRecordOfFiveTimesThree);
}

TEST_F(CalculatorTapeBackupTest, RecordIsWrittenOnlyWithTheOptionOnAndMoreThanTheHeader)
{
    struct Case {
        const char* name;
        bool option;
        QString tape;
        bool written;
    };
    // The boundary is the header length: 28 characters write nothing and 29 write a record. An
    // empty tape or the option off also write nothing, and each case still ends with the header
    // alone.
    const std::vector<Case> cases = {
        {"the header alone (28 characters)", true, header(), false},
        {"one character more than the header", true, header() + QStringLiteral(" "), true},
        {"an empty tape", true, QString(), false},
        {"option off", false, header() + op("5,00", "+") + QStringLiteral("\r\n"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backup object is shared, so its contents are emptied for each case.
        resetTape();
        backup.contents.clear();
        model->setBackupEnabled(c.option);
        model->restoreTape(c.tape);
        model->mnuLimpar_Click();
        if (c.written)
            EXPECT_TRUE(backup.contents.startsWith(c.tape.toUtf8() + " =========================\r\n"))
                << backup.contents.toStdString();
        else
            EXPECT_TRUE(backup.contents.isEmpty()) << backup.contents.toStdString();
        EXPECT_EQ(model->tape(), header());
    }
}

TEST_F(CalculatorTapeBackupTest, LargeBackupFileIsShownAfterTheRecordWhileTheWindowIsVisible)
{
    struct Case {
        const char* name;
        qint64 sizeBefore;
        bool visible;
        bool warned;
    };
    // The warning compares the size after the record, so starting one byte past limit − record
    // warns and starting at exactly limit − record does not.
    const qint64 record = kRecordOfFiveTimesThree.size();
    const std::vector<Case> cases = {
        {"file just past the limit", CalculatorModel::kBackupWarningSize - record + 1, true, true},
        {"file exactly at the limit", CalculatorModel::kBackupWarningSize - record, true, false},
        {"window hidden", CalculatorModel::kBackupWarningSize * 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetTape();
        backup.contents.clear();
        backup.sizeBefore = c.sizeBefore;
        model->setBackupEnabled(true);
        type("5*3=");
        // Visibility is set after typing, so the steps are still counted. chkCE is set so the test
        // can see the warning release it.
        model->setWindowVisible(c.visible);
        model->setKeyValue(QStringLiteral("chkCE"), true);
        // The spy is made just before the clearing, so only that clearing's signals are counted.
        QSignalSpy viewer(model.get(), &CalculatorModel::backupViewRequested);

        EXPECT_TRUE(model->mnuLimpar_Click());

        EXPECT_EQ(backup.contents, kRecordOfFiveTimesThree) << "the record is written all the same";
        EXPECT_EQ(model->tape(), header()) << "and the tape is cleared all the same";
        if (c.warned) {
            ASSERT_EQ(tapeBoxes.shown.size(), 1);
            EXPECT_EQ(tapeBoxes.shown[0].text, QStringLiteral("Your calculation backup file is too large. "
                                                              "Please clean some of your old calculations."));
            EXPECT_EQ(tapeBoxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
            EXPECT_EQ(viewer.count(), 1);
            EXPECT_FALSE(keypad.values.value(QStringLiteral("chkCE")));
        } else {
            EXPECT_TRUE(tapeBoxes.shown.isEmpty());
            EXPECT_EQ(viewer.count(), 0);
        }
    }
}

TEST_F(CalculatorTapeBackupTest, FailedBackupTellsWhyAndKeepsTheTapeUnlessTheUserSaysClear)
{
    // Every append now fails with this reason.
    backup.failure = QStringLiteral("No space left on device");
    model->setBackupEnabled(true);
    type("5*3=");
    // "2+" after the closed block leaves a total of 2 with one step counted.
    type("2+");
    const QString tape = model->tape();

    tapeBoxes.answers = {MessageBoxes::Answer::No};
    EXPECT_FALSE(model->mnuLimpar_Click());
    ASSERT_EQ(tapeBoxes.shown.size(), 1);
    EXPECT_EQ(tapeBoxes.shown[0].text,
              QStringLiteral("The calculation list could not be backed up to:\r\n\r\n"
                             "/home/ana/.local/share/Quorvela/calcula.txt\r\n\r\n"
                             "No space left on device\r\n\r\n"
                             "Do you want to erase the calculations of the list anyway?"));
    EXPECT_EQ(tapeBoxes.shown[0].buttons, MessageBoxes::Buttons::YesNoDefaultNo)
        << "Enter must not erase a tape that has no copy";
    EXPECT_EQ(sounds.silenced, 1) << "the key's note stops before the question";
    EXPECT_EQ(model->tape(), tape) << "No keeps the tape";
    EXPECT_EQ(model->total(), QStringLiteral("2,00")) << "and the calculation";
    EXPECT_EQ(model->counter(), QStringLiteral("001"));

    tapeBoxes.answers = {MessageBoxes::Answer::Yes};
    // Yes clears the tape even though nothing was written.
    EXPECT_TRUE(model->mnuLimpar_Click());
    expectCleared();
    EXPECT_TRUE(backup.contents.isEmpty());
}

TEST_F(CalculatorTapeBackupTest, FailedBackupOfAFullTapeKeepsItWhenTheUserSaysNo)
{
    backup.failure = QStringLiteral("Permission denied");
    model->setBackupEnabled(true);
    model->restoreTape(longTape(21000));
    // Yes to "the list is full", then No to clearing without a backup.
    tapeBoxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::No};
    type("5+=");
    ASSERT_EQ(tapeBoxes.shown.size(), 2);
    EXPECT_EQ(tapeBoxes.shown[1].buttons, MessageBoxes::Buttons::YesNoDefaultNo);
    EXPECT_GT(model->tape().size(), 21000);
    // The tape keeps growing past 21000, ending with the counter, total and closing lines of
    // "5+=".
    EXPECT_EQ(lines().mid(lines().size() - 3), (QStringList{count("001"), totalLine("5,00"), end()}));
}

TEST_F(CalculatorTapeBackupTest, FailedBackupIsExplainedEvenByATableWithoutItsMessage)
{
    // The engine's table has only the full-list question: its question is asked after the reason.
    reset();
    // After the plain reset the engine's own boxes answer, so the reason is joined to the
    // full-list question.
    model->setBackupFile(&backup);
    backup.failure = QStringLiteral("Read-only file system");
    model->setBackupEnabled(true);
    type("5+3=");
    boxes.answers = {MessageBoxes::Answer::No};
    EXPECT_FALSE(model->mnuLimpar_Click());
    ASSERT_EQ(boxes.shown.size(), 1);
    // The text is the path followed by a colon, the reason, and the engine's question.
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("/home/ana/.local/share/Quorvela/calcula.txt:\r\n"
                                                  "Read-only file system\r\n\r\n"
                                                  "Do you want to erase all the calculations of the list?"));
}

// ---- The file on disk --------------------------------------------------------------------------

TEST(LocalAppendFileTest, AppendsToTheEndAndCreatesTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder does not exist yet, and the first append creates it.
    const QString path = dir.path() + QStringLiteral("/Quorvela/calcula.txt");
    LocalAppendFile file(path);

    const AppendFile::Result first = file.append("first\r\n");
    ASSERT_TRUE(first.written) << first.error.toStdString();
    // The size reported is the file's size after the append: 7 bytes, then 7 + 8 = 15.
    EXPECT_EQ(first.size, 7);
    const AppendFile::Result second = file.append("second\r\n");
    ASSERT_TRUE(second.written) << second.error.toStdString();
    EXPECT_EQ(second.size, 15);

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("first\r\nsecond\r\n"));
}

TEST(LocalAppendFileTest, FailureGivesTheReasonAndWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the folder should be: neither the folder nor the file can be made.
    QFile blocker(dir.path() + QStringLiteral("/Quorvela"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LocalAppendFile file(dir.path() + QStringLiteral("/Quorvela/calcula.txt"));

    const AppendFile::Result result = file.append("record");
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(result.error.isEmpty());
    // The file in the folder's place is left empty.
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 0);
}

TEST_F(CalculatorTapeBackupTest, RealBackupFileGetsOneRecordPerClearingInTheProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // backupFilePath appends calcula.txt to CaminhoApp, which ends with a slash.
    values.CaminhoApp = dir.path() + QStringLiteral("/Quorvela/");
    const QString path = CalculatorModel::backupFilePath(values);
    EXPECT_EQ(path, dir.path() + QStringLiteral("/Quorvela/calcula.txt"));
    LocalAppendFile file(path);
    model->setBackupFile(&file);
    model->setBackupEnabled(true);

    type("5*3=");
    model->mnuLimpar_Click();
    type("5*3=");
    model->mnuLimpar_Click();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The real file holds two records, byte for byte the same as those written to the fixture's
    // object.
    EXPECT_EQ(written.readAll(), kRecordOfFiveTimesThree + kRecordOfFiveTimesThree);
}

TEST_F(CalculatorTapeBackupTest, RealBackupFileThatCannotBeWrittenAsksBeforeClearing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file in the folder's place makes the backup path impossible to create.
    QFile blocker(dir.path() + QStringLiteral("/Quorvela"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    values.CaminhoApp = dir.path() + QStringLiteral("/Quorvela/");
    LocalAppendFile file(CalculatorModel::backupFilePath(values));
    model->setBackupFile(&file);
    model->setBackupEnabled(true);
    type("5+3=");
    const QString tape = model->tape();

    tapeBoxes.answers = {MessageBoxes::Answer::No};
    EXPECT_FALSE(model->mnuLimpar_Click());
    ASSERT_EQ(tapeBoxes.shown.size(), 1);
    // The question names the path that could not be written.
    EXPECT_TRUE(tapeBoxes.shown[0].text.contains(file.path())) << tapeBoxes.shown[0].text.toStdString();
    EXPECT_EQ(model->tape(), tape);
}

} // namespace

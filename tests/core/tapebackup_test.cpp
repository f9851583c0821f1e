/*
 * Tests TapeBackup, which appends a cleared tape to a backup file. wanted decides whether a tape
 * is worth writing, and write appends it with a closing stamp and returns a Result that reports a
 * failure or a file grown too large. The fixture fixes the clock and uses a fake file, so the
 * appended text and the stamped time can be compared exactly.
 */
#include "core/tapebackup.h"
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

class TapeBackupTest : public ::testing::Test
{
protected:
    // Each test starts with the option on and the fake file attached; the first test shows that
    // turning the option off or dropping the file makes nothing wanted.
    TapeBackupTest()
    {
        values.Idioma = 2;
        values.DuasLinhas = QStringLiteral("\r\n\r\n");
        backup.setFile(&file);
        backup.setEnabled(true);
    }

    AppValues values;
    MessageTable messages{values,
                          QStringLiteral("4\t2\tCalculation's list is full.||Erase all the calculations?\n")};
    // 17:05:09 is the time the record test expects on its "BKP =" line.
    FakeClock clock{QDate(2024, 3, 15), QTime(17, 5, 9)};
    FakeAppendFile file;
    TapeBackup backup{values, messages, clock};
};

TEST_F(TapeBackupTest, OnlyATapeWithMoreThanItsHeaderIsBackedUpWithTheOptionOn)
{
    const QString header = QStringLiteral(" 15/03/2024 ==============\r\n");
    const QString lines = header + QStringLiteral("                  100,00 +\r\n");
    // A tape holding only the date header has nothing calculated on it, so it is not written.
    EXPECT_FALSE(backup.wanted(header));
    EXPECT_TRUE(backup.wanted(lines));
    backup.setEnabled(false);
    EXPECT_FALSE(backup.wanted(lines));
    backup.setEnabled(true);
    backup.setFile(nullptr);
    EXPECT_FALSE(backup.wanted(lines));
}

TEST_F(TapeBackupTest, RecordClosesTheTapeWithTheTimeItWasCleared)
{
    const QString tape = QStringLiteral(" 15/03/2024 ==============\r\n");
    const TapeBackup::Result result = backup.write(tape);
    // After the tape as given come a block-end line, a blank line, the BKP time line, another
    // blank line and a second block-end line.
    EXPECT_TRUE(result.written);
    EXPECT_FALSE(result.grownLarge);
    EXPECT_EQ(QString::fromUtf8(file.contents),
              tape + QStringLiteral(" =========================\r\n\r\n        BKP = 17:05:09 hs.\r\n\r\n"
                                    " =========================\r\n"));
}

TEST_F(TapeBackupTest, FailureAsksWithTheFileAndTheReasonAndALargeFileIsFlagged)
{
    // The fake append fails with this reason; write puts the file's path, then the reason, then
    // only the part of row 4 after its "||", separated by a blank line.
    file.failure = QStringLiteral("No space left on device");
    const TapeBackup::Result failed = backup.write(QStringLiteral("x"));
    EXPECT_FALSE(failed.written);
    EXPECT_EQ(failed.failure,
              file.path() +
                  QStringLiteral(":\r\nNo space left on device\r\n\r\nErase all the calculations?"));

    file.failure.clear();
    // A file already at kWarningSize before the append is flagged as large even though the write
    // succeeds.
    file.sizeBefore = TapeBackup::kWarningSize;
    EXPECT_TRUE(backup.write(QStringLiteral("x")).grownLarge);
}

} // namespace

/*
 * Checks how the main window restores, saves and reports its per-day tape record and the settings
 * it keeps. Records are written through TapeStateFile in the format the window writes, then the
 * window is opened and its model, visor and shown tape are compared; after unload the file is read
 * back with the window's own number format. Failures come from a plain file where a folder should
 * be, a FailingFileSystem with no space left, or settings paths that are links that cannot be
 * read. Each test also checks the boxes shown and the tray's exit and blink counts. Further tests
 * cover the delayed save while working, time mode, a second instance's own file, and closing into
 * or out of the tray.
 */
#include "windowfixture.h"

#include "core/tapestate.h"
#include "platform/localappendfile.h"
#include "support/failingfilesystem.h"

#include <QDir>
#include <QElapsedTimer>

namespace
{

class WindowStateTest : public WindowFixture
{
protected:
    // A record as the window writes it, put where the window reads it.
    void writeRecord(const QStringList& fields)
    {
        QString error;
        // An ASSERT here leaves only this helper; the test goes on but is marked failed.
        ASSERT_TRUE(TapeStateFile::write(statePath(), recordOf(fields), &error)) << error.toStdString();
    }

    // A 300-line tape under a fixed day's header; even lines end in the division sign and odd
    // lines in the multiplication sign.
    static QString longTape()
    {
        QString tape = dateHeader(QStringLiteral("12/12/2026"));
        for (int i = 0; i < 300; ++i)
            tape += tapeLine(QString::number(i) + QStringLiteral(",50"),
                             i % 2 ? QStringLiteral(" \u00D7") : QStringLiteral(" \u00F7"));
        return tape;
    }
};

TEST_F(WindowStateTest, TodaysRecordRestoresExactlyAndIsWrittenBackByteIdentical)
{
    const QString tape = longTape();
    // Fields in order: date, tape, total, pending operator, entry, display and counter, as read
    // back below.
    writeRecord({today(), tape, QStringLiteral("1.234,50"), QStringLiteral("*"), QStringLiteral("0"),
                 QStringLiteral("1.234,50"), QStringLiteral("007")});
    const QByteArray before = stateBytes(statePath());

    open();
    const CalculatorModel& model = window->model();
    EXPECT_EQ(model.tape(), tape);
    EXPECT_EQ(model.total(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model.pendingOperator(), QStringLiteral("*"));
    EXPECT_EQ(model.entry(), QStringLiteral("0"));
    EXPECT_EQ(model.display(), QStringLiteral("1.234,50"));
    EXPECT_EQ(model.counter(), QStringLiteral("007"));
    QString shown = tape;
    // The stored tape uses carriage return plus line feed; the shown tape uses bare line feeds, so
    // the comparison converts first.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(tapeShown(), shown);
    EXPECT_EQ(visor(0), QStringLiteral("1.234,50"));
    EXPECT_EQ(visor(1), QStringLiteral("007"));

    window->unload();
    // An untouched restored state is written back byte for byte.
    EXPECT_EQ(stateBytes(statePath()), before);
}

TEST_F(WindowStateTest, RestoredCalculationGoesOnWhereItStopped)
{
    writeRecord({today(),
                 dateHeader(today()) + tapeLine(QStringLiteral("1.234,50"), QStringLiteral(" \u00D7")),
                 QStringLiteral("1.234,50"), QStringLiteral("*"), QStringLiteral("0"),
                 QStringLiteral("1.234,50"), QStringLiteral("001")});
    open();
    // With 1.234,50 pending under *, keying 2= gives 2.469,00 (1234.50 × 2 = 2469.00), moves the
    // counter from 001 to 002 and ends the block with a T line.
    for (char c : QByteArray("2="))
        QTest::keyClick(window.get(), c);
    EXPECT_EQ(window->model().display(), QStringLiteral("2.469,00"));
    EXPECT_TRUE(window->model().tape().endsWith(countLine(QStringLiteral("002")) +
                                                tapeLine(QStringLiteral("2.469,00"), QStringLiteral(" T")) +
                                                blockEnd()));
}

TEST_F(WindowStateTest, RecordOfAnotherDayOrNoRecordStartsAFreshTape)
{
    struct Case {
        const char* name;
        std::optional<QString> date; // nothing: no file at all
    };
    const std::vector<Case> cases = {
        {"yesterday", QStringLiteral("11/12/2026")},
        {"a date that does not read", QStringLiteral("someday")},
        {"an empty date", QString()},
        {"no file", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file keeps the last case's record from reaching this one.
        QFile::remove(statePath());
        if (c.date)
            writeRecord({*c.date, tapeLine(QStringLiteral("99,00"), QStringLiteral(" +")),
                         QStringLiteral("99,00"), QStringLiteral("-"), QStringLiteral("5"),
                         QStringLiteral("5,00"), QStringLiteral("001")});
        open();
        const CalculatorModel& model = window->model();
        // Whatever the stored record held, a fresh day has only today's header, counter 000,
        // pending + and display 0,00.
        EXPECT_EQ(model.tape(), dateHeader(today()));
        EXPECT_EQ(model.counter(), QStringLiteral("000"));
        EXPECT_EQ(model.pendingOperator(), QStringLiteral("+"));
        EXPECT_EQ(model.display(), QStringLiteral("0,00"));
        EXPECT_EQ(visor(0), QStringLiteral("0,00"));
        // Dropping the window makes the next open build a new one over the next case's file.
        window.reset();
    }
}

TEST_F(WindowStateTest, BadRecordIsKeptAsideAndTheDayStartsFresh)
{
    // The third field does not read as a number, which makes the whole record bad.
    const QByteArray garbage("\"12/12/2026\",\"tape\",\"not a number\",\"+\",\"0\",\"0\",\"000\"\r\n");
    {
        QFile file(statePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    open();
    EXPECT_EQ(window->model().tape(), dateHeader(today()));
    // The bad record is moved aside under the .bad name, byte for byte.
    EXPECT_EQ(stateBytes(statePath() + QStringLiteral(".bad")), garbage);

    window->unload();
    const TapeStateFile::ReadResult written = TapeStateFile::read(statePath(), window->numbers());
    // The unload writes a readable record in its place and leaves the .bad copy as it was.
    EXPECT_EQ(written.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(stateBytes(statePath() + QStringLiteral(".bad")), garbage);
}

// Settings that are there but cannot be read hold the user's choice out of reach: the run goes on
// on the defaults, but the start with the desktop, which the user may have turned off, is left
// as it was found. The file itself stays as it is.
TEST_F(WindowStateTest, UnreadableSettingsLeaveTheStartWithTheDesktopAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make; // the settings file, unreadable
    };
    const std::vector<Case> cases = {
        {"a link to a folder",
         [&](const QString& path) {
             // The settings path is a link that leads to a folder.
             ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("a folder"))));
             ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a folder")), path));
         }},
        {"a chain of links that goes round",
         [&](const QString& path) {
             // Two links that point at each other, so neither leads to a file.
             ASSERT_TRUE(QFile::link(path + QStringLiteral(".other"), path));
             ASSERT_TRUE(QFile::link(path, path + QStringLiteral(".other")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir config;
        const QString path = config.filePath(QStringLiteral("QVL.ini"));
        c.make(path);
        // The window goes before the registry and settings it was built over are replaced.
        window.reset();
        registry.reset();
        settings = std::make_unique<SettingsStore>(path);
        registry = windowRegistry(*settings, values, config.path());
        // The tray and box records are reset so each case counts only its own.
        tray.blinks = 0;
        boxes.shown.clear();

        open();
        window->unload();
        // Nothing was written to start the program with the desktop.
        EXPECT_FALSE(QFileInfo::exists(registry->autostartPath())) << registry->autostartPath().toStdString();
        // The settings path is still the link, so no settings file was written over it.
        EXPECT_TRUE(QFileInfo(path).isSymLink());
    }
}

TEST_F(WindowStateTest, FailedWriteIsReportedWithItsReasonAndTheUnloadGoesOn)
{
    // The state folder is a file: nothing can be written under it.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The state folder lies under a plain file, so writing calc1.fita there fails.
    values.DirWindows = blocker + QStringLiteral("/");
    // With FicarSystray off the unload ends the run, which the exit count confirms.
    setting(QStringLiteral("FicarSystray"), QStringLiteral("False"));
    open();
    window->unload();
    // One exclamation box, naming the file that could not be written in the platform's own
    // separators.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_TRUE(
        boxes.shown[0].text.contains(QDir::toNativeSeparators(blocker + QStringLiteral("/calc1.fita"))))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(tray.exits, 1);
}

TEST_F(WindowStateTest, FullDiskAtUnloadKeepsTheSavedTapeAndNamesTheReason)
{
    writeRecord({today(), dateHeader(today()) + tapeLine(QStringLiteral("5,00"), QStringLiteral(" +")),
                 QStringLiteral("5,00"), QStringLiteral("+"), QStringLiteral("0"), QStringLiteral("5,00"),
                 QStringLiteral("001")});
    const QByteArray before = stateBytes(statePath());
    FailingFileSystem fullDisk;
    // No space left, so every write through this file system fails.
    fullDisk.spaceLeft = 0;
    files = &fullDisk;
    open();
    for (char c : QByteArray("7+"))
        QTest::keyClick(window.get(), c);
    window->unload();
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("No space left on device")))
        << boxes.shown.back().text.toStdString();
    // The failed write leaves the earlier record exactly as it was, not cut short.
    EXPECT_EQ(stateBytes(statePath()), before);
}

// A crash loses at most the last second: each change of the tape reaches the disk shortly after.
TEST_F(WindowStateTest, TapeReachesTheDiskShortlyAfterEachChange)
{
    open();
    // Removing the file leaves only the delayed save to bring it back.
    QFile::remove(statePath());
    for (char c : QByteArray("7+"))
        QTest::keyClick(window.get(), c);
    const QString tape = window->model().tape();
    ASSERT_TRUE(tape.contains(tapeLine(QStringLiteral("7,00"), QStringLiteral(" +"))));
    auto saved = [this] { return TapeStateFile::read(statePath(), window->numbers()).state; };
    // Waits up to five save delays for the saved tape to match the window's.
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved().tape == tape; }, 5 * frmCalcula::kSaveDelayMs));
    EXPECT_EQ(saved().date, today());
    EXPECT_EQ(saved().pendingOperator, QStringLiteral("+"));
    EXPECT_TRUE(window->isVisible());

    // In time mode the tape is saved all the same, with a fresh calculation beside it.
    window->mnuTempo_Click();
    for (char c : QByteArray("13000+"))
        QTest::keyClick(window.get(), c);
    const QString timeTape = window->model().tape();
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved().tape == timeTape; }, 5 * frmCalcula::kSaveDelayMs));
    EXPECT_EQ(saved().counter, QStringLiteral("000"));
    EXPECT_TRUE(window->numbers().isNumeric(saved().total)) << saved().total.toStdString();
}

TEST_F(WindowStateTest, SavesWhileWorkingThatKeepFailingTellTheUserOnce)
{
    FailingFileSystem fullDisk;
    fullDisk.spaceLeft = 0;
    files = &fullDisk;
    open();
    // Each round is followed by a wait past the save delay, so each starts its own failing save,
    // yet only one box comes.
    for (const char* keys : {"7+", "8+", "9+"}) {
        for (char c : QByteArray(keys))
            QTest::keyClick(window.get(), c);
        QTest::qWait(frmCalcula::kSaveDelayMs + 300);
    }
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("No space left on device")));
}

// The program is told to end while it asks whether to clear yesterday's tape without a backup:
// the tape is saved as yesterday's, so the next start offers the backup again instead of
// keeping it as today's for ever.
TEST_F(WindowStateTest, EndingDuringTheNewDayQuestionKeepsTheRecordsOwnDate)
{
    const QString yesterday = QStringLiteral("11/12/2026");
    const QString tape = dateHeader(yesterday) + tapeLine(QStringLiteral("5,00"), QStringLiteral(" +"));
    writeRecord({yesterday, tape, QStringLiteral("5,00"), QStringLiteral("+"), QStringLiteral("0"),
                 QStringLiteral("5,00"), QStringLiteral("001")});
    FailingFileSystem fullDisk;
    fullDisk.spaceLeft = 0;
    // The backup goes to a full disk, so it fails and the window asks about clearing the tape.
    LocalAppendFile failingBackup(CalculatorModel::backupFilePath(values), fullDisk);
    backupFile = &failingBackup;
    boxes.answer = MessageBoxes::Answer::No;
    // The hook clears itself first, so boxes shown during the unload do not unload again.
    boxes.whileShown = [this] {
        boxes.whileShown = nullptr;
        window->unload();
    };
    load();
    ASSERT_EQ(boxes.shown.size(), 1);
    // The question defaults to No.
    EXPECT_EQ(boxes.shown[0].buttons, MessageBoxes::Buttons::YesNoDefaultNo);
    TapeStateFile::ReadResult saved = TapeStateFile::read(statePath(), window->numbers());
    ASSERT_EQ(saved.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(saved.state.date, yesterday);
    EXPECT_EQ(saved.state.tape, tape);

    // The next start, with room on the disk, backs the tape up and clears it; from then on the
    // record is today's.
    window.reset();
    // Clearing backupFile keeps the second load off the failing backup.
    backupFile = nullptr;
    boxes.shown.clear();
    load();
    // With the backup working there is no question.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(stateBytes(CalculatorModel::backupFilePath(values)).startsWith(tape.toUtf8()));
    window->unload();
    saved = TapeStateFile::read(statePath(), window->numbers());
    EXPECT_EQ(saved.state.date, today());
    EXPECT_EQ(saved.state.tape, dateHeader(today()));
}

TEST_F(WindowStateTest, SaveStateNowWritesWithoutClosing)
{
    open();
    for (char c : QByteArray("7+"))
        QTest::keyClick(window.get(), c);
    // Writes at once and leaves the window open.
    EXPECT_TRUE(window->saveStateNow());
    EXPECT_TRUE(window->isVisible());
    const TapeStateFile::ReadResult saved = TapeStateFile::read(statePath(), window->numbers());
    ASSERT_EQ(saved.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(saved.state.date, today());
    EXPECT_EQ(saved.state.tape, window->model().tape());
    EXPECT_EQ(saved.state.pendingOperator, QStringLiteral("+"));
    EXPECT_EQ(saved.state.counter, QStringLiteral("001"));
}

TEST_F(WindowStateTest, ClosingInTimeModeSavesTheStateAfterLeavingIt)
{
    open();
    window->mnuTempo_Click();
    ASSERT_TRUE(item(QStringLiteral("mnuTempo"))->isChecked());
    for (char c : QByteArray("13000+"))
        QTest::keyClick(window.get(), c);
    window->unload();
    // The unload leaves time mode before saving.
    EXPECT_FALSE(window->model().timeMode());
    const TapeStateFile::ReadResult saved = TapeStateFile::read(statePath(), window->numbers());
    ASSERT_EQ(saved.status, TapeStateFile::Status::Ok);
    // The saved tape ends with the time total's T line and the block end, with the counter back at
    // 000.
    EXPECT_TRUE(
        saved.state.tape.endsWith(tapeLine(QStringLiteral("01:30:00"), QStringLiteral(" T")) + blockEnd()))
        << saved.state.tape.toStdString();
    EXPECT_EQ(saved.state.counter, QStringLiteral("000"));
}

TEST_F(WindowStateTest, FirstWindowSavesItsOptionsAndStaysInTheTray)
{
    open();
    window->mnuEnter_Click();
    window->mnuOcultar_Click();
    window->mnuBackup_Click();
    window->mnuPortuguese_Click();
    window->move(30, 45);
    window->unload();

    EXPECT_EQ(setting(QStringLiteral("CalcEnter")), QStringLiteral("True"));
    EXPECT_EQ(setting(QStringLiteral("Oculte")), QStringLiteral("True"));
    EXPECT_EQ(setting(QStringLiteral("Backup")), QStringLiteral("False"));
    EXPECT_EQ(setting(QStringLiteral("Idiomas2")), QStringLiteral("1"));
    // Place and height are stored as pixels times 15: a y of 45 is stored as 675.
    EXPECT_EQ(setting(QStringLiteral("CalcTop")), QString::number(window->pos().y() * 15));
    EXPECT_EQ(setting(QStringLiteral("CalcLeft2")), QString::number(window->pos().x() * 15));
    EXPECT_EQ(setting(QStringLiteral("CalcHeight")), QString::number(window->height() * 15));
    EXPECT_EQ(setting(QStringLiteral("Letrona")), QStringLiteral("False"));

    // Staying in the tray: the start-with-the-desktop entry and the blinking icon.
    EXPECT_EQ(registry->LerRegistro(values.ChaveReg + QStringLiteral("\\Run"), QStringLiteral("Quorvex"),
                                    RawRegistry::kCurrentUser),
              QStringLiteral("/opt/quorvela systray"))
        << "the settings name the program that starts, as the autostart file does";
    // Staying in the tray: one blink, no exit and a hidden window.
    EXPECT_EQ(tray.blinks, 1);
    EXPECT_EQ(tray.exits, 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowStateTest, StartWithTheDesktopEntryThatCannotBeWrittenIsToldWithItsReason)
{
    // Where the entry's folder should be there is a file.
    {
        // A file named autostart stops the entry's folder from being made.
        QFile blocker(dir.filePath(QStringLiteral("autostart")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    open();
    window->unload();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.contains(dir.filePath(QStringLiteral("autostart/quorvela.desktop"))))
        << boxes.shown[0].text.toStdString();
    // The box names both the entry's path and the system's reason.
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("Not a directory")))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(tray.blinks, 1) << "the program stays in the tray all the same";
}

TEST_F(WindowStateTest, ClosingWhileMinimizedKeepsThePreviousPlaceButSavesTheRest)
{
    // A minimized window has no place worth keeping; the one saved last time stays.
    const QStringList placeKeys = {QStringLiteral("CalcTop"), QStringLiteral("CalcLeft2"),
                                   QStringLiteral("CalcHeight"), QStringLiteral("Letrona")};
    const QStringList placeValues = {QStringLiteral("300"), QStringLiteral("1500"), QStringLiteral("6000"),
                                     QStringLiteral("False")};
    for (int i = 0; i < placeKeys.size(); ++i)
        setting(placeKeys.at(i), placeValues.at(i));
    open();
    for (char c : QByteArray("5+"))
        QTest::keyClick(window.get(), c);
    window->mnuEnter_Click();
    window->mnuOcultar_Click();
    window->mnuBackup_Click();
    window->mnuPortuguese_Click();
    window->move(30, 45);
    // The window is minimized before the unload, so the place keys must keep their stored values.
    window->showMinimized();
    ASSERT_TRUE(window->windowState() & Qt::WindowMinimized);
    window->unload();

    for (int i = 0; i < placeKeys.size(); ++i)
        EXPECT_EQ(setting(placeKeys.at(i)), placeValues.at(i)) << placeKeys.at(i).toStdString();
    EXPECT_EQ(setting(QStringLiteral("CalcEnter")), QStringLiteral("True"));
    EXPECT_EQ(setting(QStringLiteral("Oculte")), QStringLiteral("True"));
    EXPECT_EQ(setting(QStringLiteral("Backup")), QStringLiteral("False"));
    EXPECT_EQ(setting(QStringLiteral("Idiomas2")), QStringLiteral("1"));
    const TapeStateFile::ReadResult saved = TapeStateFile::read(statePath(), window->numbers());
    ASSERT_EQ(saved.status, TapeStateFile::Status::Ok);
    // The tape and counter are still saved even though the place was not.
    EXPECT_TRUE(saved.state.tape.endsWith(tapeLine(QStringLiteral("5,00"), QStringLiteral(" +"))))
        << saved.state.tape.toStdString();
    EXPECT_EQ(saved.state.counter, QStringLiteral("001"));
}

TEST_F(WindowStateTest, ClosingEndsTheRunWithoutTheTrayOption)
{
    struct Case {
        const char* name;
        bool stayInTray;
        bool trayAvailable;
        int exits;
        int blinks;
    };
    // Only with the option on and a notification area present does closing keep the run in the
    // tray.
    const std::vector<Case> cases = {
        {"option off", false, true, 1, 0},
        {"option on but no notification area", true, false, 1, 0},
        {"option on", true, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tray per case, so counts do not add up across cases.
        tray = FakeTray();
        tray.available = c.trayAvailable;
        setting(QStringLiteral("FicarSystray"),
                c.stayInTray ? QStringLiteral("True") : QStringLiteral("False"));
        open();
        window->close();
        EXPECT_EQ(tray.exits, c.exits);
        EXPECT_EQ(tray.blinks, c.blinks);
        // The tray window's exit unloads the main window last: that second unload does nothing.
        window->unload();
        EXPECT_EQ(tray.exits, c.exits);
        window.reset();
    }
}

TEST_F(WindowStateTest, SecondWindowKeepsItsOwnFileAndSavesNoSettings)
{
    // The window becomes the second instance.
    values.instanceMark = QStringLiteral("2");
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvela [Aux]"));
    for (const char* name : {"mnu1", "mnuConfig", "mnu9"}) {
        SCOPED_TRACE(name);
        // These menus are disabled in the second instance; the tape menu stays enabled.
        EXPECT_FALSE(menu(QString::fromLatin1(name))->isEnabled());
    }
    EXPECT_TRUE(menu(QStringLiteral("mnuFita"))->isEnabled());

    QTest::keyClick(window.get(), '5');
    QTest::keyClick(window.get(), '+');
    window->unload();
    // The second instance writes calc2.fita and never the first instance's file.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("calc2.fita"))));
    EXPECT_FALSE(QFile::exists(statePath()));
    for (const char* key :
         {"CalcEnter", "Oculte", "Backup", "Idiomas2", "CalcHeight", "CalcTop", "Letrona"}) {
        SCOPED_TRACE(key);
        // None of these keys was written by the second instance.
        EXPECT_EQ(setting(QString::fromLatin1(key)), QStringLiteral("<missing>"));
    }
    EXPECT_EQ(tray.exits, 1);
    EXPECT_EQ(tray.blinks, 0);
}

TEST_F(WindowStateTest, LoadDoesNotEmptyTheClipboardAndTakesItsTextAsSeen)
{
    clipboard.setText(QStringLiteral("1.500,00"));
    open();
    EXPECT_EQ(clipboard.text(), QStringLiteral("1.500,00"));
    // The clipboard text is left in place and recorded as already seen.
    EXPECT_EQ(window->model().ultimoClipboard(), QStringLiteral("1.500,00"));
}

} // namespace

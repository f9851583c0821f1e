// The main window's clipboard monitor and tape output as the user reaches them: copies made in
// other programs, the monitor's menu item, the minimized title, the print items, and a close
// while a roll printer keeps the print waiting.
#include "adapters/deviceportwriter.h"
#include "mainwindow/tapeoutput.h"
#include "platform/appendfile.h"
#include "platform/printdocument.h"
#include "support/pseudoterminal.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>

namespace
{

// A backup file that has grown past the size the user is warned about.
class LargeBackupFile : public AppendFile
{
public:
    explicit LargeBackupFile(QString path) : m_path(std::move(path)) {}
    QString path() const override { return m_path; }
    Result append(const QByteArray&) override { return {true, 4000000, {}}; }

private:
    QString m_path;
};

class WindowOutputTest : public WindowFixture
{
protected:
    frmCalcula& openWithOutput(AppendFile* backup = nullptr)
    {
        backupFile = backup;
        printer = &fakePrinter;
        urls = &fakeOpener;
        return open();
    }

    FakePrintTarget fakePrinter;
    FakeUrlOpener fakeOpener;
};

TEST_F(WindowOutputTest, CopiesInOtherPrograms_ReachTheTapeWhileTheMonitorIsOn)
{
    open();
    clipboard.copyFromOtherProgram(QStringLiteral("12,50"));
    EXPECT_TRUE(tapeShown().endsWith(QStringLiteral("                   12,50 +\n")))
        << tapeShown().toStdString();
    EXPECT_EQ(clipboard.text(), QString());

    // Switched off: the clipboard is emptied and copies are left alone.
    clipboard.copyFromOtherProgram(QStringLiteral("99"));
    const QString before = tapeShown();
    window->menus().item(QStringLiteral("mnuMonit"))->trigger();
    EXPECT_FALSE(item(QStringLiteral("mnuMonit"))->isChecked());
    EXPECT_EQ(setting(QStringLiteral("Monitor")), QStringLiteral("False"));
    EXPECT_EQ(clipboard.text(), QString());
    clipboard.copyFromOtherProgram(QStringLiteral("7"));
    EXPECT_EQ(tapeShown(), before);
}

TEST_F(WindowOutputTest, MonitorOffInTheSettings_AddsNothing)
{
    setting(QStringLiteral("Monitor"), QStringLiteral("False"));
    open();
    clipboard.copyFromOtherProgram(QStringLiteral("5"));
    EXPECT_FALSE(tapeShown().contains(QStringLiteral("5,00")));
}

TEST_F(WindowOutputTest, SecondMainWindow_LeavesTheClipboardToTheFirst)
{
    values.instanceMark = QStringLiteral("2");
    open();
    clipboard.copyFromOtherProgram(QStringLiteral("5"));
    EXPECT_FALSE(tapeShown().contains(QStringLiteral("5,00")));
    EXPECT_EQ(clipboard.text(), QStringLiteral("5"));
}

TEST_F(WindowOutputTest, MinimizedWindow_ShowsTheValueInItsTitle)
{
    open();
    window->setWindowState(Qt::WindowMinimized);
    clipboard.copyFromOtherProgram(QStringLiteral("3\n4"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" = 7,00"));
    window->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvela"));
}

TEST_F(WindowOutputTest, PrintItems_PrintTheTapeInTheirSize)
{
    openWithOutput();
    for (const char* name : {"mnuImprimir(2)", "mnuImprimir(0)"})
        item(QString::fromLatin1(name))->trigger();
    ASSERT_EQ(fakePrinter.documents.size(), 2u);
    EXPECT_EQ(std::get<PrintDocument::Flow>(fakePrinter.documents[0].parts().at(0)).font.pointSize(), 12);
    EXPECT_EQ(fakePrinter.lastPointSize(), 8);
    EXPECT_EQ(fakePrinter.lastLines().mid(2),
              window->model().tape().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Sent to printer"));
}

TEST_F(WindowOutputTest, ShowBackup_OpensTheBackupFileAndMinimizes)
{
    openWithOutput();
    QFile backup(dir.filePath(QStringLiteral("calcula.txt")));
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.close();
    item(QStringLiteral("mnuMostraBack"))->trigger();
    ASSERT_EQ(fakeOpener.opened.size(), 1);
    EXPECT_EQ(fakeOpener.opened[0], QUrl::fromLocalFile(dir.filePath(QStringLiteral("calcula.txt"))));
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
}

TEST_F(WindowOutputTest, LargeBackup_IsShownInTheViewerAfterTheWarning)
{
    const QString path = dir.filePath(QStringLiteral("elsewhere/calcula.txt"));
    QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    LargeBackupFile backup(path);
    openWithOutput(&backup);
    window->model().setBackupEnabled(true);
    window->model().appendTapeBlock(tapeLine(QStringLiteral("5,00"), QStringLiteral(" +")));
    item(QStringLiteral("mnuLimpar"))->trigger();
    ASSERT_EQ(fakeOpener.opened.size(), 1);
    EXPECT_EQ(fakeOpener.opened[0], QUrl::fromLocalFile(path));
}

// Closing the window while a roll printer takes nothing: the print ends within one wait for the
// printer, without a word of it, and the close goes on as ever (the tape saved, the window gone).
TEST_F(WindowOutputTest, ClosingWhileThePrinterTakesNothing_EndsThePrintUntoldAndCloses)
{
    PseudoTerminal printer; // nobody reads its other side
    ASSERT_FALSE(printer.port().isEmpty());
    DevicePortWriter device({{QStringLiteral("LPT1"), QStringList{printer.port()}}});
    FakePortWriter port;
    port.device = &device;
    ports = &port;
    openWithOutput();
    // Many times what the printer's line holds.
    QString block;
    for (int i = 0; i < 4000; ++i)
        block += tapeLine(QStringLiteral("5,00"), QStringLiteral(" +"));
    window->model().appendTapeBlock(block);
    const QString tape = window->model().tape();
    boxes.input = QStringLiteral("LPT1");

    int writesAtClose = 0;
    QElapsedTimer sinceClose;
    port.whileStalled = [&] {
        if (writesAtClose > 0)
            return;
        writesAtClose = port.writes;
        sinceClose.start();
        // As the title bar's close arrives: an event that the print's wait takes.
        QTimer::singleShot(0, window.get(), [this] { window->close(); });
    };
    item(QStringLiteral("mnuMatricial"))->trigger();

    ASSERT_GT(writesAtClose, 0) << "the printer never kept a line waiting";
    EXPECT_LT(sinceClose.elapsed(), DevicePortWriter::kDefaultTimeLimitMs / 2);
    EXPECT_EQ(port.lastResult, (PortWriter::Result{PortWriter::Outcome::Cancelled, {}}));
    EXPECT_EQ(port.writes, writesAtClose) << "lines went out after the close";
    EXPECT_EQ(boxes.texts(), QStringList{messages->TextoRecurso(TapeOutput::kPortPromptGroup)});
    EXPECT_FALSE(window->printing());
    EXPECT_FALSE(window->isLoaded());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(tray.exits + tray.blinks, 1) << "the close did not go on to the tray";
    const TapeStateFile::ReadResult saved = TapeStateFile::read(statePath(), window->numbers());
    EXPECT_EQ(saved.status, TapeStateFile::Status::Ok);
    EXPECT_EQ(saved.state.tape, tape);
}

} // namespace

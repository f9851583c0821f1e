// The main window's clipboard monitor and tape output as the user reaches them: copies made in
// other programs, the monitor's menu item, the minimized title, and the print items.
#include "platform/appendfile.h"
#include "platform/printdocument.h"
#include "platform/printtarget.h"
#include "platform/urlopener.h"
#include "windowfixture.h"

#include <QUrl>

namespace
{

// Records the point size of each print and keeps the lines of the last one, and every print
// reports success. It reads the document's first part as a Flow, so std::get throws if that part
// holds anything else.
class SizeRecordingPrinter : public PrintTarget
{
public:
    Result print(const PrintDocument& document, const QString&) override
    {
        const auto& flow = std::get<PrintDocument::Flow>(document.parts().at(0));
        sizes.push_back(flow.font.pointSize());
        lines = flow.lines;
        return {true, {}};
    }
    std::vector<int> sizes;
    QStringList lines;
};

// Records each URL it is asked to open instead of opening it, and reports each one as opened.
class CountingOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<QUrl> opened;
};

// A backup file that has grown past the size the user is warned about.
class LargeBackupFile : public AppendFile
{
public:
    explicit LargeBackupFile(QString path) : m_path(std::move(path)) {}
    QString path() const override { return m_path; }
    // Each append writes nothing and reports success with 4000000 in its second field, so every
    // block the model appends finds the file at that size.
    Result append(const QByteArray&) override { return {true, 4000000, {}}; }

private:
    QString m_path;
};

class WindowOutputTest : public WindowFixture
{
protected:
    // Opens the window as open does, but hands in the recording printer and opener. When a
    // backupFile is given, it is used in place of the fixture's backup.
    frmCalcula& openWithOutput(AppendFile* backupFile = nullptr)
    {
        MainWindowServices withOutput = services();
        withOutput.backupFile = backupFile;
        withOutput.printer = &printer;
        withOutput.urlOpener = &opener;
        window = std::make_unique<frmCalcula>(withOutput);
        window->Form_Load();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    SizeRecordingPrinter printer;
    CountingOpener opener;
};

TEST_F(WindowOutputTest, CopiesInOtherPrograms_ReachTheTapeWhileTheMonitorIsOn)
{
    open();
    // A copy made elsewhere goes onto the tape as a value added, right-justified to 24 columns
    // with its marker, and the clipboard is emptied once the copy is taken.
    clipboard.copyFromOtherProgram(QStringLiteral("12,50"));
    EXPECT_TRUE(tapeShown().endsWith(QStringLiteral("                   12,50 +\n")))
        << tapeShown().toStdString();
    EXPECT_EQ(clipboard.text(), QString());

    // Switched off: the clipboard is emptied and copies are left alone.
    clipboard.copyFromOtherProgram(QStringLiteral("99"));
    // before is taken after the 99 copy, so only what arrives once the monitor is off must leave
    // the tape alone.
    const QString before = tapeShown();
    window->menus().item(QStringLiteral("mnuMonit"))->trigger();
    EXPECT_FALSE(item(QStringLiteral("mnuMonit"))->isChecked());
    // The switch is saved in the Configura section as the text False.
    EXPECT_EQ(setting(QStringLiteral("Monitor")), QStringLiteral("False"));
    EXPECT_EQ(clipboard.text(), QString());
    clipboard.copyFromOtherProgram(QStringLiteral("7"));
    EXPECT_EQ(tapeShown(), before);
}

TEST_F(WindowOutputTest, MonitorOffInTheSettings_AddsNothing)
{
    // The setting is saved before open, so the window starts with the monitor already off.
    setting(QStringLiteral("Monitor"), QStringLiteral("False"));
    open();
    clipboard.copyFromOtherProgram(QStringLiteral("5"));
    EXPECT_FALSE(tapeShown().contains(QStringLiteral("5,00")));
}

TEST_F(WindowOutputTest, SecondMainWindow_LeavesTheClipboardToTheFirst)
{
    // An instance mark of 2 makes this window a second one, so the copy is not taken and stays on
    // the clipboard.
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
    // Two lines copied at once are both added: 3 and 4 make the 7,00 shown in the title, in the
    // Brazilian Portuguese format the fixture sets.
    clipboard.copyFromOtherProgram(QStringLiteral("3\n4"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" = 7,00"));
    // Once restored, the title goes back to the program's name.
    window->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvela"));
}

TEST_F(WindowOutputTest, PrintItems_PrintTheTapeInTheirSize)
{
    openWithOutput();
    // Triggered in this order, the items print at 12 points and then at 8.
    for (const char* name : {"mnuImprimir(2)", "mnuImprimir(0)"})
        item(QString::fromLatin1(name))->trigger();
    EXPECT_EQ(printer.sizes, (std::vector<int>{12, 8}));
    // Past its first two lines, the last print holds the tape's lines, split at each CR LF with
    // empty pieces dropped.
    EXPECT_EQ(printer.lines.mid(2), window->model().tape().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Sent to printer"));
}

TEST_F(WindowOutputTest, ShowBackup_OpensTheBackupFileAndMinimizes)
{
    openWithOutput();
    // An empty calcula.txt is made first in the test folder, where the fixture's backup lives.
    QFile backup(dir.filePath(QStringLiteral("calcula.txt")));
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.close();
    item(QStringLiteral("mnuMostraBack"))->trigger();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(dir.filePath(QStringLiteral("calcula.txt"))));
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
}

TEST_F(WindowOutputTest, LargeBackup_IsShownInTheViewerAfterTheWarning)
{
    // The backup lies in a folder of its own, so the opened URL can only have come from the file
    // handed in.
    const QString path = dir.filePath(QStringLiteral("elsewhere/calcula.txt"));
    QDir().mkpath(dir.filePath(QStringLiteral("elsewhere")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    LargeBackupFile backup(path);
    openWithOutput(&backup);
    // With backup on, appending a block writes through LargeBackupFile, which reports the large
    // size. Clearing the tape then leads to the file being opened in the viewer.
    window->model().setBackupEnabled(true);
    window->model().appendTapeBlock(tapeLine(QStringLiteral("5,00"), QStringLiteral(" +")));
    item(QStringLiteral("mnuLimpar"))->trigger();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(path));
}

} // namespace

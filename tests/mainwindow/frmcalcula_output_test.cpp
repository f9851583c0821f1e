// The main window's clipboard monitor and tape output as the user reaches them: copies made in
// other programs, the monitor's menu item, the minimized title, and the print items.
#include "platform/appendfile.h"
#include "platform/printdocument.h"
#include "windowfixture.h"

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

} // namespace

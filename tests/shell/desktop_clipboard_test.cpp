// Numbers copied in another program reach the real program's tape through the desktop's
// clipboard (xclip stands for the other program), and the total comes back on the clipboard.
#include "desktoprun.h"

#include <QStandardPaths>

#include <csignal>

namespace
{

class ClipboardOnTheDesktop : public DesktopRun
{
protected:
    // Another program copies text; it owns the clipboard until something else takes it.
    QProcess* copyElsewhere(const QByteArray& text)
    {
        QProcess* copier =
            launch(QStringLiteral("xclip"),
                   {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
        copier->write(text);
        // Nothing runs this test's event loop: hand the text over before closing the pipe.
        EXPECT_TRUE(copier->waitForBytesWritten(5000)) << "xclip did not take the text";
        copier->closeWriteChannel();
        return copier;
    }
    QString clipboardText() const
    {
        return x({QStringLiteral("xclip"), QStringLiteral("-o"), QStringLiteral("-selection"),
                  QStringLiteral("clipboard")});
    }
};

TEST_F(ClipboardOnTheDesktop, CopiedNumbersAreAddedAndTheTotalComesBack)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) << "xclip is missing";
    makeUserFolders();
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    QProcess* program = launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});
    // Coming back to the window counts a non-number on the clipboard as seen, so no activation
    // may follow a copy.
    ASSERT_FALSE(settledMainWindow().isEmpty());

    // A single number: added, and the clipboard emptied, which ends the other program's hold.
    QProcess* first = copyElsewhere("12.50");
    ASSERT_TRUE(first->waitForFinished(15000)) << "the number was not taken from the clipboard";

    // A column with Linux line ends: added and totalled; the total is what the clipboard holds.
    copyElsewhere("10\n20\n30\n");
    ASSERT_TRUE(waitFor([&] { return clipboardText() == QLatin1String("72.50"); }))
        << "clipboard holds: " << clipboardText().toStdString();

    ::kill(static_cast<pid_t>(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(20000));
    QFile state(root.filePath("data/Quorvela/calc1.fita"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(state.readAll());
    const QString expected = QStringLiteral("                   12.50 +\r\n"
                                            "                   10.00 +\r\n"
                                            "                   20.00 +\r\n"
                                            "                   30.00 =\r\n"
                                            " 004                      \r\n"
                                            "                   72.50 T\r\n");
    EXPECT_TRUE(saved.contains(expected)) << saved.toStdString();
}

} // namespace

// The tape printed by the real program through a real CUPS scheduler: a private cupsd with a
// PDF queue (cups-pdf) whose files land in this test's folder, the program on a desktop of its
// own, and the PDF read back with pdftotext.
#include "shell/privatecups.h"
#include "support/requiredtools.h"

#include <QStandardPaths>

namespace
{

using PrintThroughCups = PrivateCups;

TEST_F(PrintThroughCups, PrintMenuSendsTheTapeToTheDefaultQueue)
{
    EXPECT_TRUE(
        toolsPresent({"cupsd", "lpadmin", "Xvfb", "openbox", "xdotool", "xprop", "pdftotext", "pdftocairo"},
                     "cups-daemon, cups-client, xvfb, openbox, xdotool, x11-utils, poppler-utils"));
    ASSERT_NO_FATAL_FAILURE(requirePdfQueue());

    for (const char* sub : {"config", "data", "runtime"})
        QDir(root.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(path(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_NO_FATAL_FAILURE(startScheduler());
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    const QStringList tape = {QStringLiteral("                   12.50 \u00D7"),
                              QStringLiteral("                    2.00 \u00F7"),
                              QStringLiteral("                    4.00 =")};
    ASSERT_NO_FATAL_FAILURE(writeTodaysTape(tape.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QProcess* program = launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});

    // The main window up and in front, then Ctrl+P: print with small letters.
    ASSERT_FALSE(settledMainWindow().isEmpty());
    key(QStringLiteral("ctrl+p"));

    QString text;
    ASSERT_NO_FATAL_FAILURE(readPrintedPdf(QStringLiteral("4.00 ="), text));
    for (const QString& line : tape)
        EXPECT_TRUE(text.contains(line.trimmed())) << line.toStdString() << " not in:\n"
                                                   << text.toStdString();

    // "Sent to printer" is up (a box with the program's name) over a program that goes on running.
    EXPECT_TRUE(waitFor([&] { return windowsNamed(QStringLiteral("^Quorvela$")).size() == 2; }, 10000));
    EXPECT_EQ(program->state(), QProcess::Running);
    key(QStringLiteral("Return"));
}

} // namespace

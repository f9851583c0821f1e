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

// The tape printed by the real program onto a queue that turns jobs away, then onto one that is
// stopped but takes them. The refusal is told (its reason, in the print server's words, goes to
// the program's log) and leaves no job; the stopped queue keeps the job and the print is told as
// sent.
TEST_F(PrintThroughCups, PrintMenuTellsWhatTheQueueDidWithTheTape)
{
    EXPECT_TRUE(toolsPresent(
        {"cupsd", "lpadmin", "cupsreject", "cupsdisable", "lpstat", "Xvfb", "openbox", "xdotool", "xprop"},
        "cups-daemon, cups-client, xvfb, openbox, xdotool, x11-utils"));
    ASSERT_NO_FATAL_FAILURE(requirePdfQueue());
    makeUserFolders();
    ASSERT_NO_FATAL_FAILURE(startScheduler());
    ASSERT_NO_FATAL_FAILURE(startDesktop());
    ASSERT_NO_FATAL_FAILURE(writeTodaysTape(QStringLiteral("                   12.50 +\r\n")));
    QProcess* program = launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {});
    const QString main = settledMainWindow();
    ASSERT_FALSE(main.isEmpty());

    QString log;
    const auto logSoFar = [&] {
        program->waitForReadyRead(50);
        log += QString::fromLocal8Bit(program->readAllStandardError());
        return log;
    };
    const QLatin1StringView refusal("server-error-not-accepting-jobs");
    struct State {
        const char* name;
        QStringList tools; // what the administrator did to the queue
        bool taken;
    };
    // The refusal comes first: what it leaves behind must not spoil the print that follows.
    const std::vector<State> states = {
        {"a queue that turns jobs away", {QStringLiteral("cupsreject")}, false},
        {"a stopped queue that takes jobs",
         {QStringLiteral("cupsaccept"), QStringLiteral("cupsdisable")},
         true},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        for (const QString& tool : state.tools)
            ASSERT_EQ(cupsTool(tool, {queue}), QString());
        const qsizetype before = queuedJobs().size();
        log.clear();
        key(QStringLiteral("ctrl+p"));
        // The box over the main window, named after the program.
        ASSERT_TRUE(waitFor([&] { return windowsNamed(QStringLiteral("^Quorvela$")).size() == 2; }))
            << "no box after the print; the program said:\n"
            << logSoFar().toStdString();
        if (state.taken)
            EXPECT_FALSE(logSoFar().contains(QLatin1String("CUPS did not take"))) << log.toStdString();
        else
            EXPECT_TRUE(waitFor([&] { return logSoFar().contains(refusal); })) << log.toStdString();
        EXPECT_EQ(queuedJobs().size(), before + (state.taken ? 1 : 0))
            << queuedJobs().join(u'\n').toStdString();
        key(QStringLiteral("Return"));
        ASSERT_TRUE(waitFor([&] { return windowsNamed(QStringLiteral("^Quorvela$")).size() == 1; }));
        ASSERT_TRUE(waitFor([&] { return activeWindow() == main; }))
            << "the main window did not get the focus back";
        EXPECT_EQ(program->state(), QProcess::Running);
    }
    EXPECT_TRUE(pdfs().isEmpty()) << "printed: " << pdfs().join(u' ').toStdString();
}

} // namespace

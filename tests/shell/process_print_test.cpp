// The tape printed by the real program through a real CUPS scheduler: a private cupsd with a
// PDF queue (cups-pdf) whose files land in this test's folder, a private X display for the
// program, and the PDF read back with pdftotext.
#include "mainwindow/tapestatefile.h"
#include "support/pdftext.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

#include <unistd.h>

namespace
{

const char* const kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
const char* const kPdfBackend = "/usr/lib/cups/backend/cups-pdf";

// Polls done every 100 ms and gives up only after a failed check once more than ms milliseconds
// have passed. Even with ms = 0 there are two checks: one at once, and one after the first sleep.
bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Answers an empty string on success and an error text naming the path otherwise, so callers can
// ASSERT_EQ against QString() and see the cause. The size comparison also catches a short write.
QString writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) != text.toUtf8().size())
        return QStringLiteral("cannot write ") + path;
    return {};
}

// Holds one private scheduler, one X display with a window manager, and the program, each started
// through launch().
class PrintThroughCups : public testing::Test
{
protected:
    QTemporaryDir root;
    // Every launched process in launch order. TearDown walks it backwards, so the program ends
    // before its display and the display before cupsd.
    std::vector<std::unique_ptr<QProcess>> started;
    // Made unique per test process by its pid, so parallel runs share neither a queue nor its
    // cups-pdf file.
    QString queue;
    QString queueConfig; // cups-pdf reads its settings for a queue from the system's CUPS folder
    // ":N" as Xvfb reported it; empty until startDisplay has run.
    QString display;

    void TearDown() override
    {
        // The program first, then its display, then the scheduler.
        for (auto it = started.rbegin(); it != started.rend(); ++it) {
            QProcess* p = it->get();
            // A process that never started or has already ended is skipped.
            if (p->state() != QProcess::NotRunning) {
                const qint64 pid = p->processId();
                // Only a positive pid is signalled: kill with 0 or below would reach this test's
                // own process group.
                if (pid > 0)
                    ::kill(static_cast<pid_t>(pid), SIGTERM);
                // SIGTERM first lets the process end on its own; one still running after 5 s is
                // killed outright.
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
        }
        // The queue's cups-pdf file lies in /etc/cups, outside root, so it does not go away with
        // the temporary folder.
        if (!queueConfig.isEmpty())
            QFile::remove(queueConfig);
    }

    QString path(const QString& name) const { return root.filePath(name); }

    // A failed start is only a non-fatal failure: the process is still kept in started and
    // returned, so TearDown sees it, but callers cannot assume it runs.
    QProcess* launch(const QString& program, const QStringList& args, const QProcessEnvironment& env)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(5000))
            << program.toStdString() << ": " << p->errorString().toStdString();
        started.push_back(std::move(p));
        return started.back().get();
    }

    QProcessEnvironment cupsEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // CUPS_SERVER set to a socket path sends CUPS clients, both lpadmin and the program, to
        // the private scheduler instead of the system's.
        env.insert(QStringLiteral("CUPS_SERVER"), path(QStringLiteral("cups.sock")));
        return env;
    }

    // Runs a CUPS tool against the private scheduler; its error output when it failed.
    QString cupsTool(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.setProcessEnvironment(cupsEnvironment());
        p.start(tool, args);
        // A tool that cannot start, runs past 30 s or exits non-zero yields its error text; any
        // other outcome yields an empty string.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return tool + QStringLiteral(": ") + p.errorString() +
                   QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }

    // Order matters: folders, then both config files, then cupsd, and lpadmin only once its socket
    // exists.
    void startScheduler()
    {
        // The filters run as the scheduler's own user: they must reach the folders.
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther);
        // The folders the two config files and the queue's cups-pdf file point at.
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "out", "pdfspool", "ppd"})
            QDir(root.path()).mkpath(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(path(QStringLiteral("tmp"))).constData(), 01777);

        // Listen on a path makes cupsd listen on a local socket inside root. The policies allow
        // everything without authentication, so lpadmin needs no password.
        ASSERT_EQ(
            writeFile(path(QStringLiteral("cupsd.conf")),
                      QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                     "DefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                     "</Policy>\n")
                          .arg(path(QStringLiteral("cups.sock")))),
            QString());
        // All state, spool and logs stay under root. ServerBin and DataDir point at the installed
        // filters, backends and data.
        ASSERT_EQ(
            writeFile(path(QStringLiteral("cups-files.conf")),
                      QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                     "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                                     "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                     "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSystemGroup root\n")
                          .arg(root.path())),
            QString());
        // -f keeps cupsd in the foreground, so QProcess holds its real pid and TearDown can stop
        // it.
        launch(QStringLiteral("cupsd"),
               {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))},
               QProcessEnvironment::systemEnvironment());
        // The socket file appearing is taken as the scheduler being ready for lpadmin.
        ASSERT_TRUE(waitFor([this] { return QFile::exists(path(QStringLiteral("cups.sock"))); }, 15000))
            << "cupsd did not listen";

        queue = QStringLiteral("QuorvelaTest%1").arg(::getpid());
        // Writing here needs root, which the test checks before calling this.
        queueConfig = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue);
        ASSERT_EQ(writeFile(queueConfig, QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\n"
                                                        "Log %1/log\nLabel 0\n")
                                             .arg(root.path())),
                  QString());
        // pdftocairo keeps the text readable on its way through PostScript.
        ASSERT_EQ(cupsTool(QStringLiteral("lpadmin"),
                           {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                            QStringLiteral("cups-pdf:/") + queue, QStringLiteral("-P"),
                            QString::fromLatin1(kPdfDriver), QStringLiteral("-o"),
                            QStringLiteral("pdftops-renderer-default=pdftocairo")}),
                  QString());
        // -d makes the new queue the default, so the program's plain print reaches it.
        ASSERT_EQ(cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}), QString());
    }

    void startDisplay()
    {
        // With -displayfd 1, Xvfb picks a free display itself and writes its number as a line on
        // stdout, read below.
        QProcess* server =
            launch(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")},
                   QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(waitFor(
            [server] {
                // Blocks up to 100 ms for output, on top of waitFor's own 100 ms sleep between
                // checks.
                server->waitForReadyRead(100);
                return server->canReadLine();
            },
            15000))
            << "Xvfb gave no display";
        // For example, an output line "99\n" gives ":99".
        display = QStringLiteral(":") + QString::fromLatin1(server->readLine().trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        // A window manager is there so windowactivate can raise and focus the main window.
        launch(QStringLiteral("openbox"), {}, env);
        // A fixed pause for openbox to come up; nothing is polled.
        QThread::msleep(500);
    }

    // Exit status and timeouts are ignored, so a failure shows only as empty output.
    QString xdotool(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }

    QProcess* startProgram()
    {
        for (const char* sub : {"config", "data", "runtime"})
            QDir(root.path()).mkpath(QString::fromLatin1(sub));
        // Owner-only (0700), as an XDG_RUNTIME_DIR must be.
        QFile::setPermissions(path(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Built on cupsEnvironment so the program prints to the private queue; the XDG folders
        // keep its settings and tape inside root.
        QProcessEnvironment env = cupsEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // A fixed locale fixes the date order that writeTodaysTape writes in.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        QProcess* program = launch(QStringLiteral(QVL_BIN_DIR "/quorvela"), {}, env);
        program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        return program;
    }

    void writeTodaysTape(const QString& tape)
    {
        // The folder under XDG_DATA_HOME where the started program looks for calc1.fita.
        const QString folder = path(QStringLiteral("data/Quorvela"));
        QDir().mkpath(folder);
        TapeState s;
        // en_US writes months first.
        s.date = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        s.tape = tape;
        // A zero total and counter, so the main window starts with these lines and nothing else in
        // progress.
        s.total = QStringLiteral("0");
        s.pendingOperator = QStringLiteral("+");
        s.entry = QStringLiteral("0");
        s.display = QStringLiteral("0");
        s.counter = QStringLiteral("000");
        ASSERT_TRUE(TapeStateFile::write(folder + QStringLiteral("/calc1.fita"), s, nullptr));
    }

    QString schedulerLog() const
    {
        QFile log(path(QStringLiteral("log/error_log")));
        // Only the last 4000 bytes, enough for a failure message; empty when the log cannot be
        // opened.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(4000)) : QString();
    }

    QStringList pdfs() const
    {
        // Bare names, not paths; callers put out/ in front.
        return QDir(path(QStringLiteral("out"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
};

TEST_F(PrintThroughCups, PrintMenuSendsTheTapeToTheDefaultQueue)
{
    // Each tool is checked before anything starts, and a missing one names the packages to
    // install.
    for (const char* tool : {"cupsd", "lpadmin", "Xvfb", "openbox", "xdotool", "pdftotext", "pdftocairo"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                                    {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                         .isEmpty())
            << tool
            << " is missing (Debian: cups-daemon, cups-client, xvfb, openbox, xdotool, poppler-utils)";
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(kPdfDriver)) &&
                QFile::exists(QString::fromLatin1(kPdfBackend)))
        << "printer-driver-cups-pdf is missing";
    ASSERT_EQ(::geteuid(), 0u) << "cups-pdf runs only for a scheduler started as root";

    // An ASSERT inside a helper returns only from that helper; ASSERT_NO_FATAL_FAILURE also stops
    // the test.
    ASSERT_NO_FATAL_FAILURE(startScheduler());
    ASSERT_NO_FATAL_FAILURE(startDisplay());
    // Right-aligned lines with non-ASCII multiplication and division signs, so the check below
    // covers their way through PostScript too.
    const QStringList tape = {QStringLiteral("                   12.50 \u00D7"),
                              QStringLiteral("                    2.00 \u00F7"),
                              QStringLiteral("                    4.00 =")};
    // Each line, the last one included, ends in CRLF.
    ASSERT_NO_FATAL_FAILURE(writeTodaysTape(tape.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    QProcess* program = startProgram();

    // The main window up and in front, then Ctrl+P: print with small letters.
    QString window;
    ASSERT_TRUE(waitFor(
        [&] {
            // The title must match exactly; when several windows match, the first id is kept.
            window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QStringLiteral("^Quorvela$")})
                         .section(u'\n', 0, 0);
            return !window.isEmpty();
        },
        20000))
        << "the main window never showed";
    // --sync waits until the window is active, so the key goes to it and not elsewhere.
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    QThread::msleep(300);
    // --clearmodifiers releases any held modifier, so the key arrives as plain ctrl+p.
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+p")});

    // 60 s for the job to pass the scheduler's filters and the cups-pdf backend into out.
    ASSERT_TRUE(waitFor([this] { return !pdfs().isEmpty(); }, 60000))
        << "no PDF came out of the queue; scheduler log:\n"
        << schedulerLog().toStdString();
    // entryList sorts by name, so with one job this is its only PDF.
    const QString pdf = path(QStringLiteral("out/")) + pdfs().first();
    // The file is complete once pdftotext can read it.
    QString text;
    ASSERT_TRUE(waitFor(
        [&] {
            text = PdfText::layoutText(pdf);
            // Output starting with "pdftotext:" is an error text, not the page, and counts as not
            // ready yet.
            return !text.startsWith(QLatin1String("pdftotext:")) && text.contains(QStringLiteral("4.00 ="));
        },
        20000))
        << text.toStdString();
    // Compared trimmed: only the number and sign must match, not the padding in front.
    for (const QString& line : tape)
        EXPECT_TRUE(text.contains(line.trimmed())) << line.toStdString() << " not in:\n"
                                                   << text.toStdString();

    // "Sent to printer" is up; the program is still running and ends normally.
    EXPECT_EQ(program->state(), QProcess::Running);
    // Return answers that box; TearDown then stops whatever still runs.
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
}

} // namespace

// The tape printed by the real program through a real CUPS scheduler: a private cupsd with a
// PDF queue (cups-pdf) whose files land in this test's folder, the program on a desktop of its
// own, and the PDF read back with pdftotext.
#include "desktoprun.h"
#include "support/pdftext.h"

#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char* const kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
const char* const kPdfBackend = "/usr/lib/cups/backend/cups-pdf";

QString writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write ") + path;
    return {};
}

class PrintThroughCups : public DesktopRun
{
protected:
    QString queueConfig; // cups-pdf reads a queue's settings from the system's CUPS folder only

    void TearDown() override
    {
        DesktopRun::TearDown();
        if (!queueConfig.isEmpty())
            QFile::remove(queueConfig);
    }

    QString path(const QString& name) const { return root.filePath(name); }

    // A CUPS tool against the private scheduler; its error output when it failed.
    QString cupsTool(const QString& tool, const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(tool, args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return tool + QStringLiteral(": ") + p.errorString() +
                   QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }

    QString schedulerLog() const
    {
        QFile log(path(QStringLiteral("log/error_log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(4000)) : QString();
    }

    QStringList pdfs() const
    {
        return QDir(path(QStringLiteral("out"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    void startScheduler()
    {
        // The filters run as the scheduler's own user: they must reach the folders.
        QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "out", "pdfspool", "ppd"})
            QDir(root.path()).mkpath(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(path(QStringLiteral("tmp"))).constData(), 01777);

        const QString socket = path(QStringLiteral("cups.sock"));
        ASSERT_EQ(
            writeFile(path(QStringLiteral("cupsd.conf")),
                      QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                     "DefaultAuthType None\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                     "</Policy>\n")
                          .arg(socket)),
            QString());
        ASSERT_EQ(
            writeFile(path(QStringLiteral("cups-files.conf")),
                      QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                     "StateDir %1/state\nTempDir %1/tmp\nAccessLog %1/log/access_log\n"
                                     "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                     "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nSystemGroup root\n")
                          .arg(root.path())),
            QString());
        extraEnvironment.insert(QStringLiteral("CUPS_SERVER"), socket);
        launch(QStringLiteral("cupsd"),
               {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
        ASSERT_TRUE(waitFor([&] { return QFile::exists(socket); })) << "cupsd did not listen";

        const QString queue = QStringLiteral("QuorvelaTest%1").arg(::getpid());
        queueConfig = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue);
        ASSERT_EQ(writeFile(queueConfig,
                            QStringLiteral(
                                "Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLog %1/log\nLabel 0\n")
                                .arg(root.path())),
                  QString());
        // pdftocairo keeps the text readable on its way through PostScript.
        ASSERT_EQ(cupsTool(QStringLiteral("lpadmin"),
                           {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                            QStringLiteral("cups-pdf:/") + queue, QStringLiteral("-P"),
                            QString::fromLatin1(kPdfDriver), QStringLiteral("-o"),
                            QStringLiteral("pdftops-renderer-default=pdftocairo")}),
                  QString());
        ASSERT_EQ(cupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}), QString());
    }
};

TEST_F(PrintThroughCups, PrintMenuSendsTheTapeToTheDefaultQueue)
{
    for (const char* tool :
         {"cupsd", "lpadmin", "Xvfb", "openbox", "xdotool", "xprop", "pdftotext", "pdftocairo"}) {
        EXPECT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool),
                                                    {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                         .isEmpty())
            << tool
            << " is missing (Debian: cups-daemon, cups-client, xvfb, openbox, xdotool, x11-utils, "
               "poppler-utils)";
    }
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(kPdfDriver)) &&
                QFile::exists(QString::fromLatin1(kPdfBackend)))
        << "printer-driver-cups-pdf is missing";
    ASSERT_EQ(::geteuid(), 0u) << "cups-pdf runs only under a scheduler started as root";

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

    ASSERT_TRUE(waitFor([this] { return !pdfs().isEmpty(); }, 60000))
        << "no PDF came out of the queue; scheduler log:\n"
        << schedulerLog().toStdString();
    const QString pdf = path(QStringLiteral("out/")) + pdfs().first();
    // The file is complete once pdftotext reads the last line.
    QString text;
    ASSERT_TRUE(waitFor(
        [&] {
            text = PdfText::layoutText(pdf);
            return text.contains(QStringLiteral("4.00 ="));
        },
        20000))
        << text.toStdString();
    for (const QString& line : tape)
        EXPECT_TRUE(text.contains(line.trimmed())) << line.toStdString() << " not in:\n"
                                                   << text.toStdString();

    // "Sent to printer" is up (a box with the program's name) over a program that goes on running.
    EXPECT_TRUE(waitFor([&] { return windowsNamed(QStringLiteral("^Quorvela$")).size() == 2; }, 10000));
    EXPECT_EQ(program->state(), QProcess::Running);
    key(QStringLiteral("Return"));
}

} // namespace

#pragma once

// A CUPS scheduler of the test's own: a private cupsd listening on a socket in the test's
// folder, with a PDF queue (cups-pdf) whose files land in that folder, so that printing can be
// read back with pdftotext. Processes the test starts see it through CUPS_SERVER.
#include "shell/desktoprun.h"
#include "support/pdftext.h"

#include <sys/stat.h>
#include <unistd.h>

inline const char* const kPdfDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
inline const char* const kPdfBackend = "/usr/lib/cups/backend/cups-pdf";

inline QString writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write ") + path;
    return {};
}

class PrivateCups : public DesktopRun
{
protected:
    QString queue;       // the PDF queue, the scheduler's default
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

    // The jobs of the queue that the private scheduler holds, not yet printed.
    QStringList queuedJobs() const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        EXPECT_TRUE(p.waitForFinished(30000)) << "lpstat did not end";
        return QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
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

    // What the PDF queue needs; a missing piece fails the test (CI installs it).
    static void requirePdfQueue()
    {
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(kPdfDriver)) &&
                    QFile::exists(QString::fromLatin1(kPdfBackend)))
            << "printer-driver-cups-pdf is missing";
        ASSERT_EQ(::geteuid(), 0u) << "cups-pdf runs only under a scheduler started as root";
    }

    // The text of the first PDF out of the queue, once it is whole: it reads up to lastText, the
    // last thing printed.
    void readPrintedPdf(const QString& lastText, QString& text) const
    {
        ASSERT_TRUE(waitFor([this] { return !pdfs().isEmpty(); }, 60000))
            << "no PDF came out of the queue; scheduler log:\n"
            << schedulerLog().toStdString();
        const QString pdf = path(QStringLiteral("out/")) + pdfs().first();
        ASSERT_TRUE(waitFor(
            [&] {
                text = PdfText::layoutText(pdf);
                return text.contains(lastText);
            },
            20000))
            << text.toStdString();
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

        queue = QStringLiteral("QuorvelaTest%1").arg(::getpid());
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

#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The build installed with prefix /usr into a temporary DESTDIR, as a package or `make install`
// lays it out, for the tests that look at the installation or start the installed program.
struct Installation {
    QTemporaryDir destdir;
    QString log; // what the installation said, for a failure's message
    bool installed = false;

    // Runs a program to its end; its exit code (-1 when it did not start or finish in time),
    // its output and errors joined in output.
    static int run(const QString& program, const QStringList& arguments, QString* output = nullptr,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                   int ms = 120000)
    {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForStarted(10000))
            return -1;
        if (!p.waitForFinished(ms)) {
            p.kill();
            EXPECT_TRUE(p.waitForFinished(5000)) << program.toStdString() << " did not end when killed";
            return -1;
        }
        if (output)
            *output = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    void install()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), destdir.path());
        installed = run(QStringLiteral(QVL_CMAKE),
                        {QStringLiteral("--install"), QStringLiteral(QVL_BUILD_DIR),
                         QStringLiteral("--prefix"), QStringLiteral("/usr")},
                        &log, env) == 0;
    }

    QString path(const QString& relative) const { return destdir.filePath(relative); }
};

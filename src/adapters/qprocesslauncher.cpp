/*
 * Starts programs through Qt: its own path from the application, names searched on the executable
 * path, and detached starts.
 */
#include "adapters/qprocesslauncher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

QString QProcessLauncher::ownProgram() const
{
    return QCoreApplication::applicationFilePath();
}

QString QProcessLauncher::findProgram(const QString& name) const
{
    return QStandardPaths::findExecutable(name);
}

bool QProcessLauncher::start(const QString& program, const QStringList& arguments)
{
    if (program.isEmpty())
        return false;
    // Returns whether the program started; it is not waited for.
    return QProcess::startDetached(program, arguments);
}

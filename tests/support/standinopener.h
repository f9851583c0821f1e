#pragma once

#include "support/scopedenvironment.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The desktop's opener stood in for: a script named xdg-open in a folder of the test's own, put
// first on the search path; or no opener on the path at all. The script finds in $ASKED the file
// it may write what it was asked to open into.
class StandInOpener
{
public:
    StandInOpener() : m_searchPath(qgetenv("PATH")) {}

    // The opener runs body (shell commands) and ends as body ends.
    bool install(const QString& body)
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        script.write("#!/bin/sh\nASKED='" + QFile::encodeName(asked()) + "'\n" + body.toUtf8() + "\n");
        script.close();
        m_env.set("PATH", QFile::encodeName(m_dir.path()) + ':' + m_searchPath);
        return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // No opener anywhere on the search path.
    void remove()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("xdg-open")));
        m_env.set("PATH", QFile::encodeName(m_dir.path()));
    }

    QString asked() const { return m_dir.filePath(QStringLiteral("asked.txt")); }
    // What the opener wrote into $ASKED; empty when it wrote nothing.
    QString askedText() const
    {
        QFile file(asked());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QByteArray m_searchPath;
    QTemporaryDir m_dir;
    ScopedEnvironment m_env;
};

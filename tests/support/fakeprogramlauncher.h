#pragma once

#include "platform/programlauncher.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Programs as a test installs them: `installed` maps a name to its path; every start is
// recorded, and a program listed in `failing` does not start.
class FakeProgramLauncher : public ProgramLauncher
{
public:
    struct Started {
        QString program;
        QStringList arguments;
    };

    QString ownProgram() const override { return QStringLiteral("/opt/quorvela/bin/quorvela"); }
    QString findProgram(const QString& name) const override { return installed.value(name); }
    bool start(const QString& program, const QStringList& arguments) override
    {
        started.append({program, arguments});
        return !failing.contains(program);
    }

    QHash<QString, QString> installed;
    QSet<QString> failing;
    QList<Started> started;
};

#pragma once

#include "platform/programlauncher.h"

// Starts programs with QProcess, detached, from an argument list: no shell ever reads them.
class QProcessLauncher : public ProgramLauncher
{
public:
    QString ownProgram() const override;
    QString findProgram(const QString& name) const override;
    bool start(const QString& program, const QStringList& arguments) override;
};

#pragma once

#include <QString>
#include <QStringList>

// Starts other programs, each with its own argument list (never through a shell), detached
// from this one so they outlive it.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;

    // This program's own executable, to start another copy of it.
    virtual QString ownProgram() const = 0;
    // The full path of an installed program found in PATH, or empty when it is not installed.
    virtual QString findProgram(const QString& name) const = 0;
    // False when the program could not be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

#pragma once

#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>

// Whether every program a test runs is installed, looked for on the PATH and in the system's
// program folders (the scheduler lives in /usr/sbin); a failure names each one missing and the
// Debian packages that bring them. CI installs them, so a missing one is a fault, not a skip.
inline testing::AssertionResult toolsPresent(std::initializer_list<const char*> tools, const char* packages)
{
    QStringList missing;
    for (const char* tool : tools) {
        const QString name = QString::fromLatin1(tool);
        if (QStandardPaths::findExecutable(name).isEmpty() &&
            QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
                .isEmpty())
            missing << name;
    }
    if (missing.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << missing.join(QStringLiteral(", ")).toStdString() << " missing (Debian: " << packages << ")";
}

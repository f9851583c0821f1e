/*
 * Finds the user's folders as cleaned absolute paths: home from HOME, then the password database,
 * then Qt; the config and data homes from their XDG variables, or fixed folders below home;
 * documents from Qt's location when it is a folder, else home.
 */
#include "platform/xdgfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace
{

// An empty or relative value is ignored, as the XDG rules say; the fallback is joined below
// home().
QString fromEnvironment(const char* variable, const QString& fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(XdgFolders::home() + QLatin1Char('/') + fallbackBelowHome);
}

} // namespace

QString XdgFolders::home()
{
    const QString variable = qEnvironmentVariable("HOME");
    if (!variable.isEmpty() && QDir::isAbsolutePath(variable))
        return QDir::cleanPath(variable);
    // When the entry's strings do not fit this buffer, the call fails and Qt's home path is used.
    std::vector<char> buffer(16384);
    struct passwd entry {
    };
    struct passwd* found = nullptr;
    // Only an absolute home folder from the database is taken.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return QDir::cleanPath(QFile::decodeName(found->pw_dir));
    return QDir::cleanPath(QDir::homePath());
}

QString XdgFolders::configHome()
{
    return fromEnvironment("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString XdgFolders::dataHome()
{
    return fromEnvironment("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString XdgFolders::documents()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A Documents folder that does not exist as a folder falls back to home.
    if (!documents.isEmpty() && QDir::isAbsolutePath(documents) && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return home();
}

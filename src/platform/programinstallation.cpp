/*
 * Finds the program's printing module, manual, icon and desktop entry as paths relative to the
 * folder the executable lies in. The constructor fixes that folder once as an absolute, cleaned
 * path, and every query joins it with one of the relative constants through path(). installed(),
 * which tests for the module in the private library folder, chooses between the installed layout
 * and the build-folder one for printingModule, entryIcon and desktopEntry.
 */
#include "platform/programinstallation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString ProgramInstallation::kModuleFolder = QStringLiteral("../lib/quorvela");
const QString ProgramInstallation::kDataFolder = QStringLiteral("../share");
const QString ProgramInstallation::kManualFolder = QStringLiteral("../share/doc/quorvela");
const QString ProgramInstallation::kModuleFile = QStringLiteral("libquorvela-printing.so");
const QString ProgramInstallation::kIconName = QStringLiteral("quorvela");

ProgramInstallation::ProgramInstallation(const QString& programFolder)
{
    // Made absolute at construction, so later joins do not depend on the working directory when a
    // query runs.
    m_folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
}

ProgramInstallation ProgramInstallation::running()
{
    return ProgramInstallation(QCoreApplication::applicationDirPath());
}

QString ProgramInstallation::path(const QString& relative) const
{
    // cleanPath collapses the "../" steps: folder "/opt/x/bin" with "../share" gives
    // "/opt/x/share".
    return QDir::cleanPath(m_folder + QLatin1Char('/') + relative);
}

bool ProgramInstallation::installed() const
{
    return QFileInfo::exists(path(kModuleFolder + QLatin1Char('/') + kModuleFile));
}

QString ProgramInstallation::printingModule() const
{
    if (installed())
        return path(kModuleFolder + QLatin1Char('/') + kModuleFile);
    return path(kModuleFile);
}

QString ProgramInstallation::manualPage(bool portuguese) const
{
    const QString page =
        path(kManualFolder + (portuguese ? QLatin1String("/manual.pt.html") : QLatin1String("/manual.html")));
    return QFileInfo::exists(page) ? page : QString();
}

QString ProgramInstallation::entryIcon() const
{
    const QString picture = path(kDataFolder + QLatin1String("/icons/hicolor/scalable/apps/") + kIconName +
                                 QLatin1String(".svg"));
    // Without the picture there is no icon at all, whether installed or not.
    if (!QFileInfo::exists(picture))
        return {};
    // Installed where the desktop looks for icons, it finds ours by its name in the theme (and a
    // theme of the user's may draw it its own way); anywhere else only by the picture's path.
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    // An unset or empty XDG_DATA_DIRS falls back to the default that the XDG base directory
    // specification gives.
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    const QString share = path(kDataFolder);
    for (const QString& dir : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Only an exact match after cleaning counts, so a trailing slash in the variable still
        // matches, but a share folder reached through a symbolic link does not.
        if (installed() && QDir::cleanPath(dir) == share)
            return kIconName;
    }
    return picture;
}

QString ProgramInstallation::desktopEntry() const
{
    const QString entry = path(kDataFolder + QLatin1String("/applications/quorvela.desktop"));
    // A desktop entry in the build folder is ignored even when the file exists there.
    return installed() && QFileInfo::exists(entry) ? entry : QString();
}

#pragma once

#include "platform/fontkind.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

// Whether the faces the windows are laid out for are installed. Without them the desktop's own
// fonts stand in, with other widths, and whether a text fits says nothing of what the package's
// user sees (the package depends on these fonts): a check of the texts' fit refuses to judge and
// fails, naming each face missing and the Debian package that brings it.
namespace LayoutFonts
{

inline QString packageOf(const QString& family)
{
    if (family == QLatin1String("DejaVu Sans"))
        return QStringLiteral("fonts-dejavu-core");
    if (family == QLatin1String("DejaVu Sans Condensed"))
        return QStringLiteral("fonts-dejavu-extra");
    if (family.startsWith(QLatin1String("Liberation ")))
        return QStringLiteral("fonts-liberation2");
    return QStringLiteral("no package known");
}

inline testing::AssertionResult present(const std::function<bool(const QString&)>& installed =
                                            [](const QString& family) {
                                                return QFontDatabase::hasFamily(family);
                                            })
{
    QStringList missing;
    QStringList packages;
    for (const QString& family : FontKind::faceFamilies()) {
        if (installed(family))
            continue;
        missing << family;
        if (!packages.contains(packageOf(family)))
            packages << packageOf(family);
    }
    if (missing.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the windows are laid out for " << missing.join(QStringLiteral(", ")).toStdString()
           << ", not installed (Debian: " << packages.join(QStringLiteral(", ")).toStdString()
           << "); with the desktop's fonts in their place the fit of the texts cannot be judged";
}

} // namespace LayoutFonts

#pragma once

#include "platform/appvalues.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QString>

#include <memory>

// What the start hands a first main window in a Brazilian Portuguese session whose settings and
// state live in folder: the start-up values, and the registry stand-in over the settings file.
inline AppValues windowValues(const QString& folder)
{
    AppValues values;
    values.SepDecimal = QStringLiteral(",");
    values.FormatoData = QStringLiteral("dd/mm/yyyy");
    values.Idioma = 2;
    values.IdLingua = 0x0416;
    values.DirWindows = folder + QStringLiteral("/");
    values.CaminhoApp = folder + QStringLiteral("/");
    values.NomeExe = QStringLiteral("quorvela.exe");
    values.ChaveReg = QStringLiteral("Software\\Quorvela");
    return values;
}

inline std::unique_ptr<RawRegistry> windowRegistry(SettingsStore& settings, const AppValues& values,
                                                   const QString& folder)
{
    return std::make_unique<RawRegistry>(settings, values.ChaveReg, QStringLiteral("/opt/quorvela"),
                                         QDir(folder).filePath(QStringLiteral("autostart/quorvela.desktop")));
}

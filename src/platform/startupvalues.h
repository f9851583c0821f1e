#pragma once

#include "platform/appvalues.h"

#include <QLocale>
#include <QString>

class NumberText;
class SettingsStore;

// The start-up values every window reads (language, date order, decimal symbol, folders),
// taken from the user's locale, the setting "Idiomas2" and the environment.
class StartupValues
{
public:
    // The start-up part of AppValues: IdLingua, Idioma, FormatoData, SepDecimal, SistemaOp,
    // NomeExe, CaminhoApp, DirWindows, ChaveReg and DuasLinhas. programFolder must end in "/".
    static AppValues build(const QLocale& locale, const QString& idiomas2, const QString& executablePath,
                           const QString& programFolder);
    // The same for this run: the system locale, the setting "Idiomas2" of section "Configura",
    // this executable, and programFolder() (created when missing); with Help's destinations: the
    // manual installed with this program and the addresses the build was given.
    static AppValues fromEnvironment(const SettingsStore& settings);

    // The Windows language id of a locale: 0x0416 pt-BR, 0x0816 pt-PT, 0x0C0A es-ES, ...;
    // 0x0409 for a language without a known id.
    static quint16 languageId(const QLocale& locale);
    // The language digit of a language id, by the last three hex digits: 1 Portuguese,
    // 3 Spanish, 4 French, 2 English for everything else.
    static quint8 languageDigit(quint16 idLingua);
    // The stored choice "Idiomas2" when it is 1 to 4, otherwise the digit of idLingua.
    static quint8 chooseLanguage(const QString& idiomas2, quint16 idLingua);
    // "dd/mm/yyyy" when the locale's short date starts with the day, else "mm/dd/yyyy".
    static QString dateFormat(const QLocale& locale);
    // The decimal symbol the program uses. When the locale's decimal and group symbols are the
    // same, numbers could not be read back, so the program (never the system) uses "," when
    // the group symbol is "." and "." otherwise.
    static QString decimalSymbol(const QString& localeDecimal, const QString& localeGroup);
    static QString decimalSymbol(const QLocale& locale);
    // The executable's file name with ".exe", as the rest of the program expects it.
    static QString executableName(const QString& executablePath);
    // $XDG_DATA_HOME/Quorvela/ (where the program writes its files), created when missing.
    static QString programFolder();
    // Why the program could not keep its files in folder (it cannot be made, or written to);
    // empty when it can.
    static QString folderProblem(const QString& folder);

    // The number text the whole program reads and writes with: the decimal symbol of values,
    // and the locale's group symbol unless it is that same symbol.
    static NumberText numberText(const AppValues& values);

    static QString chaveReg() { return QStringLiteral("Software\\Quorvela"); }
};

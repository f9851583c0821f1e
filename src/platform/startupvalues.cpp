/*
 * Builds the program's start-up values from the system locale, a stored language choice, the
 * executable's path and the per-user data folder. languageId turns a locale into a numeric id
 * through the table below, and chooseLanguage (falling back on languageDigit) reduces that id to a
 * digit from 1 to 4. dateFormat and decimalSymbol pick the date pattern and the decimal mark.
 * build gathers all of these into an AppValues; fromEnvironment feeds it the system locale, the
 * Configura/Idiomas2 setting and the program folder, then adds the help pages of the running
 * installation. numberText later makes a NumberText whose decimal and group characters never
 * coincide.
 */
#include "platform/startupvalues.h"

#include "platform/buildlinks.h"
#include "platform/programinstallation.h"

#include "platform/filesystem.h"
#include "platform/numbertext.h"
#include "platform/settingsstore.h"
#include "platform/xdgfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace
{

// One row of kLanguageIds: the id given to a language in one territory, or in every territory not
// listed for it when territory is AnyTerritory.
struct LanguageId {
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: the language's id for countries not listed
    quint16 id;
};

// Windows language ids of the locales people use; a language whose country is not listed takes
// the id of its AnyTerritory row, and a language not listed at all is English (US).
constexpr LanguageId kLanguageIds[] = {
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},
    {QLocale::Portuguese, QLocale::Portugal, 0x0816},
    {QLocale::Portuguese, QLocale::AnyTerritory, 0x0816},

    {QLocale::Spanish, QLocale::Spain, 0x0C0A},
    {QLocale::Spanish, QLocale::Mexico, 0x080A},
    {QLocale::Spanish, QLocale::Guatemala, 0x100A},
    {QLocale::Spanish, QLocale::CostaRica, 0x140A},
    {QLocale::Spanish, QLocale::Panama, 0x180A},
    {QLocale::Spanish, QLocale::DominicanRepublic, 0x1C0A},
    {QLocale::Spanish, QLocale::Venezuela, 0x200A},
    {QLocale::Spanish, QLocale::Colombia, 0x240A},
    {QLocale::Spanish, QLocale::Peru, 0x280A},
    {QLocale::Spanish, QLocale::Argentina, 0x2C0A},
    {QLocale::Spanish, QLocale::Ecuador, 0x300A},
    {QLocale::Spanish, QLocale::Chile, 0x340A},
    {QLocale::Spanish, QLocale::Uruguay, 0x380A},
    {QLocale::Spanish, QLocale::Paraguay, 0x3C0A},
    {QLocale::Spanish, QLocale::Bolivia, 0x400A},
    {QLocale::Spanish, QLocale::ElSalvador, 0x440A},
    {QLocale::Spanish, QLocale::Honduras, 0x480A},
    {QLocale::Spanish, QLocale::Nicaragua, 0x4C0A},
    {QLocale::Spanish, QLocale::PuertoRico, 0x500A},
    {QLocale::Spanish, QLocale::UnitedStates, 0x540A},
    {QLocale::Spanish, QLocale::LatinAmerica, 0x580A},
    {QLocale::Spanish, QLocale::Cuba, 0x5C0A},
    {QLocale::Spanish, QLocale::AnyTerritory, 0x0C0A},

    {QLocale::French, QLocale::France, 0x040C},
    {QLocale::French, QLocale::Belgium, 0x080C},
    {QLocale::French, QLocale::Canada, 0x0C0C},
    {QLocale::French, QLocale::Switzerland, 0x100C},
    {QLocale::French, QLocale::Luxembourg, 0x140C},
    {QLocale::French, QLocale::Monaco, 0x180C},
    {QLocale::French, QLocale::Reunion, 0x200C},
    {QLocale::French, QLocale::CongoKinshasa, 0x240C},
    {QLocale::French, QLocale::Senegal, 0x280C},
    {QLocale::French, QLocale::Cameroon, 0x2C0C},
    {QLocale::French, QLocale::IvoryCoast, 0x300C},
    {QLocale::French, QLocale::Mali, 0x340C},
    {QLocale::French, QLocale::Morocco, 0x380C},
    {QLocale::French, QLocale::Haiti, 0x3C0C},
    {QLocale::French, QLocale::AnyTerritory, 0x040C},

    {QLocale::English, QLocale::UnitedStates, 0x0409},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0C09},
    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::NewZealand, 0x1409},
    {QLocale::English, QLocale::Ireland, 0x1809},
    {QLocale::English, QLocale::SouthAfrica, 0x1C09},
    {QLocale::English, QLocale::Jamaica, 0x2009},
    {QLocale::English, QLocale::Belize, 0x2809},
    {QLocale::English, QLocale::TrinidadAndTobago, 0x2C09},
    {QLocale::English, QLocale::Zimbabwe, 0x3009},
    {QLocale::English, QLocale::Philippines, 0x3409},
    {QLocale::English, QLocale::India, 0x4009},
    {QLocale::English, QLocale::Malaysia, 0x4409},
    {QLocale::English, QLocale::Singapore, 0x4809},
    {QLocale::English, QLocale::AnyTerritory, 0x0409},

    {QLocale::German, QLocale::Germany, 0x0407},
    {QLocale::German, QLocale::Switzerland, 0x0807},
    {QLocale::German, QLocale::Austria, 0x0C07},
    {QLocale::German, QLocale::Luxembourg, 0x1007},
    {QLocale::German, QLocale::Liechtenstein, 0x1407},
    {QLocale::German, QLocale::AnyTerritory, 0x0407},
    {QLocale::Italian, QLocale::Switzerland, 0x0810},
    {QLocale::Italian, QLocale::AnyTerritory, 0x0410},
    {QLocale::Dutch, QLocale::Belgium, 0x0813},
    {QLocale::Dutch, QLocale::AnyTerritory, 0x0413},
    {QLocale::Swedish, QLocale::Finland, 0x081D},
    {QLocale::Swedish, QLocale::AnyTerritory, 0x041D},
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},
    {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::Macao, 0x1404},
    {QLocale::Chinese, QLocale::AnyTerritory, 0x0804},
    {QLocale::Arabic, QLocale::AnyTerritory, 0x0401},
    {QLocale::Bulgarian, QLocale::AnyTerritory, 0x0402},
    {QLocale::Catalan, QLocale::AnyTerritory, 0x0403},
    {QLocale::Czech, QLocale::AnyTerritory, 0x0405},
    {QLocale::Danish, QLocale::AnyTerritory, 0x0406},
    {QLocale::Greek, QLocale::AnyTerritory, 0x0408},
    {QLocale::Finnish, QLocale::AnyTerritory, 0x040B},
    {QLocale::Hebrew, QLocale::AnyTerritory, 0x040D},
    {QLocale::Hungarian, QLocale::AnyTerritory, 0x040E},
    {QLocale::Icelandic, QLocale::AnyTerritory, 0x040F},
    {QLocale::Japanese, QLocale::AnyTerritory, 0x0411},
    {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 0x0414},
    {QLocale::NorwegianNynorsk, QLocale::AnyTerritory, 0x0814},
    {QLocale::Polish, QLocale::AnyTerritory, 0x0415},
    {QLocale::Romanian, QLocale::AnyTerritory, 0x0418},
    {QLocale::Russian, QLocale::AnyTerritory, 0x0419},
    {QLocale::Croatian, QLocale::AnyTerritory, 0x041A},
    {QLocale::Slovak, QLocale::AnyTerritory, 0x041B},
    {QLocale::Albanian, QLocale::AnyTerritory, 0x041C},
    {QLocale::Thai, QLocale::AnyTerritory, 0x041E},
    {QLocale::Turkish, QLocale::AnyTerritory, 0x041F},
    {QLocale::Indonesian, QLocale::AnyTerritory, 0x0421},
    {QLocale::Ukrainian, QLocale::AnyTerritory, 0x0422},
    {QLocale::Belarusian, QLocale::AnyTerritory, 0x0423},
    {QLocale::Slovenian, QLocale::AnyTerritory, 0x0424},
    {QLocale::Estonian, QLocale::AnyTerritory, 0x0425},
    {QLocale::Latvian, QLocale::AnyTerritory, 0x0426},
    {QLocale::Lithuanian, QLocale::AnyTerritory, 0x0427},
    {QLocale::Persian, QLocale::AnyTerritory, 0x0429},
    {QLocale::Vietnamese, QLocale::AnyTerritory, 0x042A},
    {QLocale::Basque, QLocale::AnyTerritory, 0x042D},
    {QLocale::Hindi, QLocale::AnyTerritory, 0x0439},
    {QLocale::Galician, QLocale::AnyTerritory, 0x0456},
};

// The id for a language with no row at all.
constexpr quint16 kEnglishUs = 0x0409;

} // namespace

// Scans the whole table once. An exact language-and-territory row wins at once, wherever it sits.
// For example, Spanish in Cuba gives 0x5C0A, and Portuguese in Angola falls back to its
// AnyTerritory row, 0x0816.
quint16 StartupValues::languageId(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    const QLocale::Territory territory = locale.territory();
    // Zero marks "no AnyTerritory row seen yet"; no row of the table carries id 0, so it cannot be
    // mistaken for a real id.
    quint16 languageDefault = 0;
    for (const LanguageId& row : kLanguageIds) {
        if (row.language != language)
            continue;
        if (row.territory == territory)
            return row.id;
        if (row.territory == QLocale::AnyTerritory)
            languageDefault = row.id;
    }
    return languageDefault != 0 ? languageDefault : kEnglishUs;
}

// Matches only the last three lowercase hex digits, so every territory variant that ends in them
// falls in the same group. For example, 0x2C0A gives "c0a", which is 3; 0x540A gives "40a", which
// is also 3; 0x0416 gives "416", which is 1. Any id matching none of the lists gives 2.
quint8 StartupValues::languageDigit(quint16 idLingua)
{
    // An id below 0x100 has fewer than three digits, and right(3) then keeps them all, so it
    // matches no list.
    const QString digits = QString::number(idLingua, 16).toLower().right(3);
    static const QStringList portuguese{QStringLiteral("416"), QStringLiteral("816")};
    static const QStringList spanish{QStringLiteral("c0a"), QStringLiteral("80a"), QStringLiteral("40a"),
                                     QStringLiteral("00a")};
    static const QStringList french{QStringLiteral("40c"), QStringLiteral("80c"), QStringLiteral("c0c"),
                                    QStringLiteral("00c")};
    if (portuguese.contains(digits))
        return 1;
    if (spanish.contains(digits))
        return 3;
    if (french.contains(digits))
        return 4;
    return 2;
}

// A stored digit outside 1 to 4 would address no row of the message table and leave every
// caption empty, so it counts as "follow the locale", as 0 does.
quint8 StartupValues::chooseLanguage(const QString& idiomas2, quint16 idLingua)
{
    bool ok = false;
    // The stored text may be written as a decimal number. nearbyint rounds it to the nearest whole
    // number, so "2.6" becomes 3, while "0", an empty value or text that does not read all follow
    // the locale.
    const double stored = idiomas2.trimmed().toDouble(&ok);
    if (ok && std::isfinite(stored)) {
        const double digit = std::nearbyint(stored);
        if (digit >= 1 && digit <= 4)
            return quint8(digit);
    }
    return languageDigit(idLingua);
}

// The order is taken from the first field of the short date pattern: a day first ("d" or
// "dd") is the day-month order; a month or a year first is read as month-day, the order used
// for every other arrangement.
QString StartupValues::dateFormat(const QLocale& locale)
{
    // Only the first letter field outside quotes decides the order. For "dd/MM/yyyy", 'd' runs 2,
    // which gives "dd/mm/yyyy". For "M/d/yy" or "yyyy-MM-dd", the first field is not a day, which
    // gives "mm/dd/yyyy".
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A quote opens or closes a literal part of the pattern. Letters inside it are text, not
        // fields.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted || !c.isLetter())
            continue;
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        // A run of three or more 'd' is a weekday name rather than the day number, so a pattern
        // that opens with it counts as month-day.
        const bool dayFirst = c == QLatin1Char('d') && run <= 2;
        return dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
    }
    // A pattern with no field outside quotes, including an empty one, also gets month-day.
    return QStringLiteral("mm/dd/yyyy");
}

// When the locale's decimal mark and group separator are the same text, numbers would be
// ambiguous, so the decimal mark becomes whichever of "." and "," the separator is not. For
// example, "," and "," give ".", and "." and "." give ",".
QString StartupValues::decimalSymbol(const QString& localeDecimal, const QString& localeGroup)
{
    if (localeDecimal != localeGroup)
        return localeDecimal;
    return localeGroup == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
}

QString StartupValues::decimalSymbol(const QLocale& locale)
{
    return decimalSymbol(locale.decimalPoint(), locale.groupSeparator());
}

// Always ends in ".exe", whatever the real file is called: "qvl" gives "qvl.exe", and "QVL.EXE"
// gives "QVL.exe", the suffix being dropped in any case and added back in lowercase.
QString StartupValues::executableName(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QLatin1String(".exe");
}

QString StartupValues::programFolder()
{
    // A folder under the XDG data home, ending in "/", so callers can append file names to it
    // directly.
    const QString folder = XdgFolders::dataHome() + QLatin1String("/Quorvela/");
    // Made for the user alone: it holds the day's tape. A problem is told by folderProblem().
    FileSystem::makeFolder(folder);
    return folder;
}

// Empty when the folder exists or could be made and the user may both write in it and enter it.
// Otherwise the reason comes from the code makeFolder returned, or from errno after access()
// refused.
QString StartupValues::folderProblem(const QString& folder)
{
    if (const int problem = FileSystem::makeFolder(folder))
        return FileSystem::errorText(problem);
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return FileSystem::errorText(errno);
    return {};
}

AppValues StartupValues::build(const QLocale& locale, const QString& idiomas2, const QString& executablePath,
                               const QString& programFolder)
{
    AppValues values;
    // The numeric id comes first, because chooseLanguage needs it when the stored choice is 0 or
    // out of range.
    values.IdLingua = languageId(locale);
    values.Idioma = chooseLanguage(idiomas2, values.IdLingua);
    values.FormatoData = dateFormat(locale);
    values.SepDecimal = decimalSymbol(locale);
    // A fixed value, whatever the locale or path.
    values.SistemaOp = 2;
    values.NomeExe = executableName(executablePath);
    values.CaminhoApp = programFolder;
    // The tape state file lives with the rest of the program's files: there is no system folder
    // a user may write to.
    values.DirWindows = programFolder;
    // Taken from chaveReg(); nothing here depends on the other values.
    values.ChaveReg = chaveReg();
    // Two carriage-return and line-feed pairs, that is, one empty line between two lines.
    values.DuasLinhas = QStringLiteral("\r\n\r\n");
    return values;
}

AppValues StartupValues::fromEnvironment(const SettingsStore& settings)
{
    // A missing Idiomas2 setting reads as "0", so the language then follows the system locale.
    AppValues values = build(
        QLocale::system(),
        settings.GetSetting(QStringLiteral("Configura"), QStringLiteral("Idiomas2"), QStringLiteral("0")),
        QCoreApplication::applicationFilePath(), programFolder());
    // Help leads to the manual installed with the program and to the addresses this build was
    // given; none of them is a placeholder that can never open.
    const ProgramInstallation installation = ProgramInstallation::running();
    values.manualPortuguese = installation.manualPage(true);
    values.manualInternational = installation.manualPage(false);
    // Filled from macros this build defines, not read from the settings.
    values.reviewPage = QStringLiteral(QVL_REVIEW_PAGE);
    values.supportAddress = QStringLiteral(QVL_SUPPORT_ADDRESS);
    return values;
}

NumberText StartupValues::numberText(const AppValues& values)
{
    // A default-built QLocale, so it follows whatever default locale is in force when this runs,
    // not necessarily the system one used in build().
    const QLocale locale;
    const QString localeDecimal = locale.decimalPoint();
    // The stored decimal mark is preferred. The locale's comes next, then "." when both are empty;
    // only the first character of each is used.
    const QChar decimal = !values.SepDecimal.isEmpty() ? values.SepDecimal.at(0)
                          : !localeDecimal.isEmpty()   ? localeDecimal.at(0)
                                                       : QLatin1Char('.');
    const QString groupText = locale.groupSeparator();
    QChar group = groupText.isEmpty() ? QLatin1Char(' ') : groupText.at(0);
    // The group character is swapped when it clashes. For example, SepDecimal "." with a locale
    // group of "." gives ",", and a clash on "," gives ".".
    if (group == decimal)
        group = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return NumberText(decimal, group);
}

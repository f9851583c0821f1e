/*
 * Emulates a registry inside the settings store, with one section per root digit and key path and
 * one key per value name. A write checks the data, turns numeric types into decimal text through
 * toNumber, then saves and syncs the store. Reads and deletes look up the same section names. The
 * one value that isAutostartValue recognises also writes or removes a desktop autostart file after
 * the sync, built from the program path and an optional trailing start-hidden word.
 */
#include "platform/rawregistry.h"

#include "platform/desktopentry.h"
#include "platform/legacyconversions.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QtDebug>

#include <cmath>
#include <limits>

namespace
{

const QString kRunValue = QStringLiteral("Quorvex");
const QString kStartHidden = QStringLiteral("systray");

// Any digit outside 5 to 8 gives an empty name, which sectionFor passes on as an empty section: a
// write then fails, and a read or delete does nothing.
QString rootName(int hiveDigit)
{
    switch (hiveDigit) {
    case 8:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case 7:
        return QStringLiteral("HKEY_CURRENT_USER");
    case 6:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case 5:
        return QStringLiteral("HKEY_USERS");
    default:
        return {};
    }
}

QString normalKeyPath(const QString& key)
{
    // Empty pieces are dropped, so "\\Software\\\\X\\" becomes "Software\\X", and leading,
    // trailing or doubled backslashes never make a separate section.
    return key.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

std::optional<qint32> fromDigits(QStringView digits, int base)
{
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, base);
    // As before, "&H" and "&O" give the 32 bits themselves: &HFFFFFFFF is -1.
    if (!ok || value > 0xFFFFFFFFull)
        return std::nullopt;
    // Example: &H80000000 reads as 2147483648, which fits in 32 bits, and the cast gives
    // -2147483648; &H100000000 is too large and gives nullopt.
    return qint32(quint32(value));
}

} // namespace

// An empty autostart path is replaced once here, so every later write and removal uses the same
// file.
RawRegistry::RawRegistry(SettingsStore& store, const QString& chaveReg, const QString& programPath,
                         const QString& autostartPath)
    : m_store(store), m_chaveReg(chaveReg), m_programPath(programPath),
      m_autostartPath(autostartPath.isEmpty() ? DesktopEntry::autostartPath() : autostartPath)
{
}

QString RawRegistry::sectionFor(const QString& key, int hiveDigit)
{
    const QString root = rootName(hiveDigit);
    if (root.isEmpty())
        return {};
    const QString path = normalKeyPath(key);
    // Example: key "Software\\X" under digit 7 gives "Registro\\HKEY_CURRENT_USER\\Software\\X";
    // an empty key path gives the root's own section.
    QString section = QStringLiteral("Registro\\") + root;
    if (!path.isEmpty())
        section += QLatin1Char('\\') + path;
    return section;
}

std::optional<qint32> RawRegistry::toNumber(const QString& data)
{
    const QString text = data.trimmed();
    // The text is trimmed first, so " &h1F " still reads as hex and gives 31, and the prefix is
    // matched without regard to case.
    if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return fromDigits(QStringView(text).mid(2), 16);
    if (text.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return fromDigits(QStringView(text).mid(2), 8);
    return LegacyConversions::toWholeNumber(text);
}

bool RawRegistry::isAutostartValue(const QString& key, const QString& valueName, int hiveDigit) const
{
    // An empty chaveReg is excluded because it would normalise to "Run", and a top-level Run key
    // would then count as the autostart value.
    return hiveDigit == kCurrentUser && valueName.compare(kRunValue, Qt::CaseInsensitive) == 0 &&
           !m_chaveReg.isEmpty() &&
           normalKeyPath(key).compare(normalKeyPath(m_chaveReg + QLatin1String("\\Run")),
                                      Qt::CaseInsensitive) == 0;
}

bool RawRegistry::GravarRegistro(const QString& key, const QString& valueName, const QString& data,
                                 int hiveDigit, int valueType, QString* error)
{
    // Never record a start from removable drive A: the drive may not be there next time.
    if (data.contains(QLatin1String("A:\\"))) {
        if (error)
            *error = QStringLiteral("a program on drive A: is not recorded");
        return false;
    }
    const QString section = sectionFor(key, hiveDigit);
    if (section.isEmpty()) {
        if (error)
            *error = QStringLiteral("there is no root key %1").arg(hiveDigit);
        return false;
    }
    QString stored = data;
    // Every type other than kString is stored as a decimal number, not only kNumber: "&HFF" is
    // stored as "255".
    if (valueType != kString) {
        const std::optional<qint32> number = toNumber(data);
        if (!number) {
            if (error)
                *error = QStringLiteral("\"%1\" is not a number").arg(data);
            return false;
        }
        stored = QString::number(*number);
    }
    // The record says what really starts with the desktop, as the autostart file does, and
    // not the old installation's "<name>.exe", which does not exist here.
    const bool autostart = isAutostartValue(key, valueName, hiveDigit);
    // For the autostart value the number conversion above is overridden, and the command line is
    // stored in place of the given data.
    if (autostart)
        stored = autostartCommand(data);
    m_store.SaveSetting(section, valueName, stored);
    const bool saved = m_store.sync(error);
    // The file is written after the sync whether or not the sync succeeded; if the file fails,
    // only lastError and a warning show it, and the return value does not change.
    if (autostart)
        writeAutostart(data);
    return saved;
}

QString RawRegistry::LerRegistro(const QString& key, const QString& valueName, int hiveDigit) const
{
    const QString section = sectionFor(key, hiveDigit);
    if (section.isEmpty())
        return {};
    const QString value = m_store.GetSetting(section, valueName, QString());
    // A stored "abc" followed by a zero character and "def" is read as "abc".
    const qsizetype zero = value.indexOf(QChar(0));
    return zero < 0 ? value : value.left(zero);
}

bool RawRegistry::ApagarRegistro(const QString& key, const QString& valueName, int hiveDigit, QString* error)
{
    const QString section = sectionFor(key, hiveDigit);
    // An unknown root has nothing to delete, so it counts as success.
    if (section.isEmpty())
        return true;
    m_store.DeleteSetting(section, valueName);
    const bool saved = m_store.sync(error);
    // The file is removed even when the sync failed, and a failed removal does not change the
    // return value.
    if (isAutostartValue(key, valueName, hiveDigit))
        removeAutostart();
    return saved;
}

// The data names the program as the old installation laid it out (program folder and
// "<name>.exe"), which is not where the program lives here; the entry therefore always starts
// this program, and keeps from the data only the start-hidden word at its end.
QStringList RawRegistry::autostartArguments(const QString& data) const
{
    const QString program = m_programPath.isEmpty() ? QCoreApplication::applicationFilePath() : m_programPath;
    QStringList arguments{program};
    // The word needs a space before it and must match in case: "x.exe systray" keeps it, while
    // "systray" alone or "x.exesystray" does not.
    if (data.endsWith(QLatin1Char(' ') + kStartHidden))
        arguments << kStartHidden;
    return arguments;
}

QString RawRegistry::autostartCommand(const QString& data) const
{
    // The parts are joined with plain spaces and no quoting, so a program path that contains
    // spaces is stored as it stands.
    return autostartArguments(data).join(QLatin1Char(' '));
}

void RawRegistry::writeAutostart(const QString& data)
{
    const QStringList arguments = autostartArguments(data);
    // Cleared before each attempt, so lastError reflects only the latest change to the file.
    m_lastError.clear();
    if (!DesktopEntry::forProgram(arguments).write(m_autostartPath, &m_lastError))
        qWarning().noquote() << "Quorvela: the autostart entry" << m_autostartPath
                             << "could not be written:" << m_lastError;
}

void RawRegistry::removeAutostart()
{
    m_lastError.clear();
    if (!DesktopEntry::remove(m_autostartPath, &m_lastError))
        qWarning().noquote() << "Quorvela: the autostart entry" << m_autostartPath
                             << "could not be removed:" << m_lastError;
}

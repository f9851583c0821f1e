/*
 * Implements the old runtime's text-to-value rules as stateless static functions; each parse trims
 * blanks first and answers nullopt rather than a guess on unreadable text.
 */
#include "platform/legacyconversions.h"

#include <cmath>
#include <limits>

std::optional<bool> LegacyConversions::toFlag(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    // Any finite number counts: "0.0" is false and "-2" is true; infinite or NaN values are
    // refused.
    if (ok && std::isfinite(number))
        return number != 0.0;
    return std::nullopt;
}

std::optional<qint32> LegacyConversions::toWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Plain integers take this exact path; "2.5" fails here and is rounded below to 2, and "3.5"
    // to 4.
    const qint32 whole = t.toInt(&ok);
    if (ok)
        return whole;
    const double number = t.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    const double rounded = std::nearbyint(number); // half to even, as the old conversion
    if (rounded < double(std::numeric_limits<qint32>::min()) ||
        rounded > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(rounded);
}

QString LegacyConversions::qtDatePattern(const QString& formatoData)
{
    QString pattern = formatoData.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formatoData;
    pattern.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    return pattern;
}

int LegacyConversions::fullYear(int year, qsizetype digits)
{
    if (digits > 2)
        return year;
    // For example, fullYear(29, 2) is 2029 and fullYear(30, 2) is 1930, while 1905 with four
    // digits stays 1905.
    return year + (year < kTwoDigitYearPivot ? 2000 : 1900);
}

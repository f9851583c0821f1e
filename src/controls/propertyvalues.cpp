/*
 * Turns loosely typed property bag entries into the controls' value types, and each reader gives
 * nothing when the entry cannot be read as its type. readNumber is the base that readBool,
 * readInt32 and readColor build on: it maps a boolean to -1 or 0, trims text before parsing it,
 * and refuses infinities and NaN. The whole-number readers round half to even before they check
 * the range, so 2.5 reads as 2, and 3000000000.0 is refused by readInt32 but kept by readColor.
 */
#include "controls/propertyvalues.h"

#include "controls/roundhalfeven.h"

#include <QPixmap>

#include <cmath>
#include <limits>

namespace PropertyValues
{

std::optional<double> readNumber(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    // True reads as -1, not 1, and false as 0.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double number =
        value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    // Text that does not parse, and values such as infinity or NaN, give nothing rather than a
    // number.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<bool> readBool(const QVariant& value)
{
    // "true" and "false" match in any case and around spaces; any other text falls through to the
    // number reading, so "1" is true, "0" is false and "abc" gives nothing.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const auto number = readNumber(value);
    if (!number)
        return std::nullopt;
    return *number != 0.0;
}

std::optional<qint32> readInt32(const QVariant& value)
{
    const auto number = readNumber(value);
    if (!number)
        return std::nullopt;
    const long long whole = roundHalfEven(*number);
    // The range is checked after rounding, so 2147483647.5 rounds to the even 2147483648 and is
    // refused.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(whole);
}

std::optional<OleColor> readColor(const QVariant& value)
{
    const auto number = readNumber(value);
    if (!number)
        return std::nullopt;
    const long long whole = roundHalfEven(*number);
    // The range spans both signed and unsigned 32-bit values, and the mask keeps the low 32 bits:
    // -1 and 4294967295 both give 0xFFFFFFFF.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<OleColor>(static_cast<quint64>(whole) & 0xFFFFFFFFu);
}

std::optional<QString> readString(const QVariant& value)
{
    if (!value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // A boolean gets its capitalised words here, before the general conversion, which would give
    // lower-case text.
    if (value.typeId() == QMetaType::QString || value.canConvert<QString>())
        return value.toString();
    return std::nullopt;
}

std::optional<QFont> readFont(const QVariant& value)
{
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>();
    if (value.typeId() == QMetaType::QString) {
        QFont font;
        // Text that QFont::fromString does not accept gives nothing, so the default font is never
        // returned in its place.
        if (font.fromString(value.toString()))
            return font;
    }
    return std::nullopt;
}

std::optional<QImage> readPicture(const QVariant& value)
{
    // A missing entry gives an empty image, which clears the picture; an entry of any other
    // unreadable type gives nothing and leaves it as it was.
    if (!value.isValid())
        return QImage();
    if (value.typeId() == QMetaType::QImage)
        return value.value<QImage>();
    if (value.typeId() == QMetaType::QPixmap)
        return value.value<QPixmap>().toImage();
    return std::nullopt;
}

} // namespace PropertyValues

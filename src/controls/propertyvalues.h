#pragma once

#include "colors/olecolor.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>

#include <optional>

// How the controls read their property bag entries: loosely (numbers from text, "True" and
// "False"), and an entry that cannot be read as the property's type gives nothing, so that the
// property keeps what it had.
namespace PropertyValues
{

std::optional<double> readNumber(const QVariant& value);
std::optional<bool> readBool(const QVariant& value);
std::optional<qint32> readInt32(const QVariant& value);
// Colours are stored as signed 32-bit numbers (system colours are negative); unsigned ones are
// read too.
std::optional<OleColor> readColor(const QVariant& value);
std::optional<QString> readString(const QVariant& value);
// A font object, or a font written out as text.
std::optional<QFont> readFont(const QVariant& value);
// No entry is no picture.
std::optional<QImage> readPicture(const QVariant& value);

template <typename T> void assignIf(T& target, const std::optional<T>& value)
{
    if (value)
        target = *value;
}

} // namespace PropertyValues

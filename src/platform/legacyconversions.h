#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The conversions of the old runtime, kept in one place because stored settings, state files
// and typed dates written by earlier versions must keep their meaning:
//  - a flag is "True"/"False" in any case, or a number (non-zero is true), blanks around ignored;
//  - a whole number may be written as a decimal, which is rounded half to even;
//  - the shared date format spells months "mm", which Qt spells "MM";
//  - a year typed with one or two digits falls in the hundred years from 1930 to 2029.
class LegacyConversions
{
public:
    // Years 0 to 29 are 2000 to 2029; years 30 to 99 are 1930 to 1999.
    static constexpr int kTwoDigitYearPivot = 30;

    static std::optional<bool> toFlag(const QString& text);
    static QString fromFlag(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
    // nullopt for a text that is no number or a number outside the 32-bit range.
    static std::optional<qint32> toWholeNumber(const QString& text);

    // The Qt date pattern of a shared date format ("dd/mm/yyyy" -> "dd/MM/yyyy"); an empty
    // format is the day-first one.
    static QString qtDatePattern(const QString& formatoData);
    // A year as typed: one or two digits (digits <= 2) around the pivot, else as written.
    static int fullYear(int year, qsizetype digits);
};

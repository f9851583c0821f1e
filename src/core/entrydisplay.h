#pragma once

#include "core/numberformat.h"
#include "platform/numbertext.h"

#include <QString>

#include <optional>

// What the display shows while a value is typed into the entry, and how much the entry takes.
class EntryDisplay
{
public:
    EntryDisplay(const NumberFormat& format, const NumberText& numbers, const QString& decimalSymbol);

    // Twelve characters without a decimal symbol; with one, as many decimals as the format has.
    int maxLength(const QString& entry) const;

    // The display for entry; nothing when the entry is no number (the display then stays).
    // timeShown: in time mode, the time display's value in seconds, shown instead of the entry.
    std::optional<QString> shown(const QString& entry, const std::optional<QString>& timeShown) const;

private:
    const NumberFormat& m_format;
    const NumberText& m_numbers;
    const QString& m_decimalSymbol;
};

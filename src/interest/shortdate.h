#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Dates as the interest tools write and read them. The tape blocks use the short date, the
// shared date format cut to its first 8 characters ("dd/mm/yy" or "mm/dd/yy"); the input boxes
// take a date typed in the user's day order.
class ShortDate
{
public:
    // date in the short date of formatoData ("dd/mm/yyyy" gives "dd/mm/yy").
    static QString format(const QDate& date, const QString& formatoData);

    // date in the whole shared format ("dd/mm/yyyy" or "mm/dd/yyyy").
    static QString formatLong(const QDate& date, const QString& formatoData);

    // A typed date: three numbers separated by "/", "-" or ".", day and month in the order of
    // formatoData, or a four-digit year first; a year of one or two digits means 1930 to 2029.
    // nullopt when the text is not a date of the calendar.
    static std::optional<QDate> parse(const QString& text, const QString& formatoData);
};

/*
 * Reads typed times of day with one pattern, turns the 12-hour forms into 24-hour ones, measures
 * the signed short-way distance between two times, and shows a time as "HH:mm:ss".
 */
#include "platform/timeofday.h"

#include <QRegularExpression>

namespace TimeOfDay
{

std::optional<QTime> read(const QString& text)
{
    // Hours, then optional minutes and seconds, then an optional A or P with optional dots and M.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})(?::(\d{1,2}))?(?::(\d{1,2}))?\s*(?:([AaPp])\.?[Mm]?\.?)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool hasMinutes = match.capturedLength(2) > 0;
    const QString half = match.captured(4).toUpper();
    // A bare number is not a time: "14" could be anything.
    if (!hasMinutes && half.isEmpty())
        return std::nullopt;
    int hours = match.captured(1).toInt();
    const int minutes = hasMinutes ? match.captured(2).toInt() : 0;
    const int seconds = match.capturedLength(3) > 0 ? match.captured(3).toInt() : 0;
    // "12 AM" gives 0, "12:30 PM" gives 0 + 12 = 12:30, "2 pm" gives 14; "13 PM" is refused.
    if (!half.isEmpty()) {
        if (hours > 12)
            return std::nullopt;
        if (hours == 12)
            hours = 0;
        if (half == QLatin1String("P"))
            hours += 12;
    }
    // QTime refuses what the pattern lets through, such as "25:00" or "9:75".
    const QTime time(hours, minutes, seconds);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

qint64 msFrom(QTime from, QTime to)
{
    constexpr qint64 kDay = 24 * 60 * 60 * 1000;
    // From 23:59:58 to 00:00:01 gives -86397000, lifted by a day to +3000; exactly twelve hours
    // always comes out +43200000.
    qint64 diff = qint64(from.msecsTo(to)) % kDay;
    if (diff > kDay / 2)
        diff -= kDay;
    else if (diff <= -kDay / 2)
        diff += kDay;
    return diff;
}

QString format(QTime time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace TimeOfDay

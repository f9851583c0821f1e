#pragma once

#include <QString>
#include <QTime>

#include <optional>

// Times of day as the user types them into the alarm and shutdown boxes, and the distance
// between two times of day on the clock face.
namespace TimeOfDay
{

// "14:30", "14:30:15", "2:30 PM", "2 pm", "9:05am": a time of day and nothing else. Anything
// with a date in it is refused: a schedule holds a time of day, and a date could never match.
std::optional<QTime> read(const QString& text);

// How far later `to` is than `from`, in milliseconds, going round the clock the short way:
// from 23:59:58 to 00:00:01 is +3000, from 00:00:01 to 23:59:58 is -3000.
qint64 msFrom(QTime from, QTime to);

// The program's way to show a scheduled time: "hh:mm:ss", 24 hours.
QString format(QTime time);

} // namespace TimeOfDay

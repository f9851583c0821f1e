/*
 * Converts between the time mode's "h:mm:ss" text and a count of seconds, splits such a time into
 * the entry's digits, and checks the tape's time-of-day form; all number parsing and formatting go
 * through the NumberText passed in.
 */
#include "core/timetext.h"

#include <cmath>

const QString TimeText::kZero = QStringLiteral("00:00:00");

QString TimeText::ConverterTempo(const QString& text, const NumberText& numbers)
{
    QString rest = text;
    // Only one leading minus is taken off, and it is put back before every result, even the bare
    // one a failed conversion returns.
    const bool negative = rest.startsWith(u'-');
    if (negative)
        rest.remove(0, 1);
    const QString sign = negative ? QStringLiteral("-") : QString();

    auto allDigits = [](QStringView part) {
        if (part.isEmpty())
            return false;
        for (QChar c : part) {
            if (!c.isDigit() || c.unicode() > 127)
                return false;
        }
        return true;
    };

    const qsizetype colon = rest.indexOf(u':');
    if (colon >= 0) {
        // Hours are everything before the first colon, minutes the two characters after it, and
        // seconds the last two, so "1:02:03" gives 3600 + 120 + 3 = 3723.
        const QStringView hours = QStringView(rest).left(colon);
        const QStringView minutes = QStringView(rest).mid(colon + 1, 2);
        const QStringView seconds = QStringView(rest).right(2);
        if (!allDigits(hours) || minutes.size() != 2 || !allDigits(minutes) || !allDigits(seconds))
            return sign;
        const double total = hours.toDouble() * 3600 + minutes.toInt() * 60 + seconds.toInt();
        return sign + numbers.toText(total);
    }

    const std::optional<double> value = numbers.toNumber(rest);
    if (!value)
        return sign;
    // Whole seconds first: splitting a fraction would round the seconds up to a sixtieth.
    const double whole = std::round(*value);
    // For 3723.4 seconds: whole is 3723, hours 1, minutes 2, seconds 3, written "01:02:03".
    const double hours = std::floor(whole / 3600);
    const double minutes = std::floor((whole - hours * 3600) / 60);
    const double seconds = whole - hours * 3600 - minutes * 60;
    return sign + numbers.format(hours, u"00") + u':' + numbers.format(minutes, u"00") + u':' +
           numbers.format(seconds, u"00");
}

QString TimeText::digits(const QString& time)
{
    const qsizetype colon = time.indexOf(u':');
    if (colon < 0)
        return time;
    return time.left(colon) + time.mid(colon + 1, 2) + time.right(2);
}

bool TimeText::isTimeOfDay(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    // The colon must be the second or third character, the text exactly six characters longer than
    // the hours, and the second colon three places after the first; "9:05:30" passes with colon 1
    // and length 7.
    if (colon < 1 || colon > 2 || text.size() != colon + 6 || text.at(colon + 3) != u':')
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i != colon && i != colon + 3 && (text.at(i) < u'0' || text.at(i) > u'9'))
            return false;
    }
    return text.left(colon).toInt() < 24 && text.mid(colon + 1, 2).toInt() < 60 &&
           text.mid(colon + 4, 2).toInt() < 60;
}

/*
 * Writes and reads the interest tools' dates through LegacyConversions, which turns the shared
 * date format into a Qt pattern and widens short years. parse matches three numbers with a regular
 * expression and then picks the field order from the first field's length and the format's start.
 */
#include "interest/shortdate.h"

#include "platform/legacyconversions.h"
#include <QRegularExpression>
#include <QStringList>

namespace
{

bool monthFirst(const QString& formatoData)
{
    return formatoData.startsWith(QStringLiteral("mm"), Qt::CaseInsensitive);
}

} // namespace

QString ShortDate::format(const QDate& date, const QString& formatoData)
{
    // left(8) keeps only the short form, so "dd/mm/yyyy" becomes "dd/mm/yy" and the year prints
    // with two digits.
    return date.toString(LegacyConversions::qtDatePattern(formatoData.left(8)));
}

QString ShortDate::formatLong(const QDate& date, const QString& formatoData)
{
    return date.toString(LegacyConversions::qtDatePattern(formatoData));
}

std::optional<QDate> ShortDate::parse(const QString& text, const QString& formatoData)
{
    static const QRegularExpression kDate(
        QStringLiteral("^\\s*(\\d{1,4})\\s*[/.-]\\s*(\\d{1,2})\\s*[/.-]\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch match = kDate.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString first = match.captured(1);
    const QString second = match.captured(2);
    const QString third = match.captured(3);

    int year = 0;
    int month = 0;
    int day = 0;
    // A four-digit first field is read as year, month, day whatever the format says.
    if (first.size() == 4) {
        year = first.toInt();
        month = second.toInt();
        day = third.toInt();
    } else {
        // A three-digit first field is neither a year nor a day or month.
        if (first.size() > 2)
            return std::nullopt;
        year = LegacyConversions::fullYear(third.toInt(), third.size());
        if (monthFirst(formatoData)) {
            month = first.toInt();
            day = second.toInt();
        } else {
            day = first.toInt();
            month = second.toInt();
        }
    }
    // QDate rejects days a month lacks, such as day 31 of month 4, and isValid turns these into
    // nullopt.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

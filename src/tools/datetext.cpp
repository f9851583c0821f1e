/*
 * Writes dates in the boxes' format and reads them back. The object holds only the day/month order
 * and the separator, so format and parse agree. parse splits the text on several separator
 * characters and checks that every part is digits and short enough. It passes short years to
 * fullYear and finally checks the calendar and the year range.
 */
#include "tools/datetext.h"

#include "platform/legacyconversions.h"
#include <QList>

namespace
{

bool allDigits(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

DateText::DateText(const QString& formatoData, QChar separator)
    : m_monthFirst(formatoData.startsWith(QLatin1String("mm"), Qt::CaseInsensitive)), m_separator(separator)
{
}

QChar DateText::separatorOf(const QLocale& locale)
{
    const QString pattern = locale.dateFormat(QLocale::ShortFormat);
    bool inQuote = false;
    // Quoted text in the pattern is literal and skipped; the first other character that is neither
    // a letter nor a blank is taken, so "dd.MM.yyyy" gives ".".
    for (const QChar c : pattern) {
        if (c == u'\'') {
            inQuote = !inQuote;
            continue;
        }
        if (!inQuote && !c.isLetter() && !c.isSpace())
            return c;
    }
    return u'/';
}

QString DateText::format(QDate date) const
{
    if (!date.isValid())
        return QString();
    const QString day = QString::number(date.day()).rightJustified(2, u'0');
    const QString month = QString::number(date.month()).rightJustified(2, u'0');
    // Years are padded to four digits, so 5 May 812, day first with "/", gives "05/05/0812".
    const QString year = QString::number(date.year()).rightJustified(4, u'0');
    return m_monthFirst ? month + m_separator + day + m_separator + year
                        : day + m_separator + month + m_separator + year;
}

std::optional<QDate> DateText::parse(QStringView text, QDate today) const
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    QList<QStringView> parts;
    qsizetype start = 0;
    // Running i one past the end closes the last part, so "1-2.2024" gives "1", "2" and "2024".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == m_separator || text[i] == u'/' || text[i] == u'-' ||
            text[i] == u'.') {
            parts.append(text.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    // A date typed as far as the month and then left ("12/05/") ends in an empty part.
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QStringView part : parts) {
        // allDigits also refuses empty parts, so "12//2024" is no date.
        if (!allDigits(part))
            return std::nullopt;
    }

    const QStringView dayText = m_monthFirst ? parts[1] : parts[0];
    const QStringView monthText = m_monthFirst ? parts[0] : parts[1];
    if (dayText.size() > 2 || monthText.size() > 2)
        return std::nullopt;

    int year = today.year();
    if (parts.size() == 3) {
        const QStringView yearText = parts[2];
        if (yearText.size() > 4)
            return std::nullopt;
        // The digit count goes along with the value because toInt drops leading zeros: "0024" and
        // "24" both give 24.
        year = LegacyConversions::fullYear(yearText.toInt(), yearText.size());
    }
    // QDate does not roll an impossible day over into the next month, so 31/02 gives an invalid
    // date and is refused.
    const QDate date(year, monthText.toInt(), dayText.toInt());
    if (!date.isValid() || !inRange(date))
        return std::nullopt;
    return date;
}

QString DateText::emptyMask() const
{
    return QStringLiteral("__") + m_separator + QStringLiteral("__") + m_separator + QStringLiteral("____");
}

bool DateText::inRange(QDate date)
{
    return date.isValid() && date.year() >= kFirstYear && date.year() <= kLastYear;
}

#pragma once

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// Dates as the date calculator's boxes hold them: the shared date format ("dd/mm/yyyy" or
// "mm/dd/yyyy", FormatoData) written with the locale's date separator, ten characters long.
// The same object answers the date test of a box, so what it writes always reads back as the
// same day.
class DateText
{
public:
    // The calendar the program accepts; dates outside it are refused like a wrong date.
    static constexpr int kFirstYear = 100;
    static constexpr int kLastYear = 9999;

    // formatoData is "dd/mm/yyyy" or "mm/dd/yyyy"; anything not starting with "mm" is day first.
    DateText(const QString& formatoData, QChar separator);

    // The separator the locale puts between day, month and year in its short dates ("/" when
    // its short format has none).
    static QChar separatorOf(const QLocale& locale);

    QChar separator() const { return m_separator; }
    bool monthFirst() const { return m_monthFirst; }

    // The date in the shared format, always ten characters (year in four digits).
    QString format(QDate date) const;

    // The date test. Day, month and year in the format's order, separated by this separator,
    // "/", "-" or "."; blanks around the text and its parts are ignored. A year of one or two
    // digits is read as 1930 to 2029, one of three or four digits as written; a text with a day
    // and a month only (a date typed as far as the month) takes today's year. Invalid days and
    // years outside kFirstYear..kLastYear are no date.
    std::optional<QDate> parse(QStringView text, QDate today) const;
    bool isDate(QStringView text, QDate today) const { return parse(text, today).has_value(); }

    // "__/__/____" with this separator: what a date box shows when nothing is typed.
    QString emptyMask() const;

    static bool inRange(QDate date);

private:
    bool m_monthFirst;
    QChar m_separator;
};

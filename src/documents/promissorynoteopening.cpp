/*
 * Turns the calculator's display into what a promissory note is opened with. The amount is checked
 * first, then the due date is asked for, then the amount is put into words. readDate and dateText
 * carry the user's date order both ways: dateText writes the date offered, and readDate reads the
 * answer.
 */
#include "documents/promissorynoteopening.h"

#include "core/amountinwords.h"
#include "documents/documenthandoff.h"
#include "documents/documentmessages.h"
#include "platform/appvalues.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/moneyformat.h"
#include "platform/numbertext.h"

#include <QRegularExpression>

namespace
{

// The date offered when the question opens: a month from today.
constexpr int kDefaultDueDays = 30;

// Only a format starting with "mm", in either case, puts the month first; any other format reads
// the day first.
bool monthFirst(const QString& formatoData)
{
    return formatoData.startsWith(QLatin1String("mm"), Qt::CaseInsensitive);
}

} // namespace

std::optional<NoteHandOff> PromissoryNoteOpening::mnuPromissoria_Click(const QString& display,
                                                                       const QString& caption) const
{
    const NumberText& numbers = m_services.numbers;
    const std::optional<double> value =
        DocumentHandOff::acceptedValue(display, numbers, m_services.messages, m_services.boxes);
    if (!value)
        return std::nullopt;

    const QString offered =
        dateText(m_services.clock.today().addDays(kDefaultDueDays), m_services.values.FormatoData);
    std::optional<QDate> due;
    // An empty answer ends the question with no note. Any other text that is no date shows the
    // error and asks again, offering the same date as before.
    while (!due) {
        const QString answer = m_services.boxes.inputBox(
            m_services.messages.TextoRecurso(DocumentMessages::kNoteAskDueDate), caption, offered);
        if (answer.isEmpty())
            return std::nullopt;
        due = readDate(answer, m_services.values.FormatoData);
        if (!due) {
            m_services.boxes.show(m_services.messages.TextoRecurso(DocumentMessages::kNoteBadDueDate),
                                  MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical, caption);
        }
    }

    // An amount the words converter gives no text for yields no note, even after the date was
    // given.
    const QString words = m_services.words.ConverterExtenso(*value, true);
    if (words.isEmpty())
        return std::nullopt;
    return NoteHandOff{*due, QStringLiteral("***") + FormatarValor(numbers, *value),
                       QStringLiteral("(") + words + QStringLiteral(")")};
}

std::optional<QDate> PromissoryNoteOpening::readDate(const QString& text, const QString& formatoData)
{
    // The backreference makes both separators the same, so "15/03-2024" fails. Blanks around each
    // number are allowed.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,4})\s*([/.-])\s*(\d{1,2})\s*\2\s*(\d{1,4})\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString first = m.captured(1);
    const int a = first.toInt();
    const int b = m.captured(3).toInt();
    const QString last = m.captured(4);
    int year = 0, month = 0, day = 0;
    // A four-digit first number is a year, whatever formatoData says: "2024-03-15" gives year
    // 2024, month 3, day 15. The last number must then be one or two digits.
    if (first.size() == 4) {
        if (last.size() > 2)
            return std::nullopt;
        year = a;
        month = b;
        day = last.toInt();
    } else {
        // A first number of three digits, or a last number of three, is refused. A four-digit last
        // number is taken as the year.
        if (first.size() > 2 || last.size() == 3)
            return std::nullopt;
        month = monthFirst(formatoData) ? a : b;
        day = monthFirst(formatoData) ? b : a;
        year = last.toInt();
        // "15/03/29" gives 2029; "15/03/30" gives 1930.
        if (last.size() <= 2)
            year += year < 30 ? 2000 : 1900;
    }
    const QDate date(year, month, day);
    // QDate refuses dates such as 31/02. A written four-digit year below 100, such as "0050", is
    // refused as well.
    if (!date.isValid() || year < 100)
        return std::nullopt;
    return date;
}

QString PromissoryNoteOpening::dateText(const QDate& date, const QString& formatoData)
{
    // Always writes a four-digit year with "/" separators, which readDate reads back to the same
    // date.
    return date.toString(monthFirst(formatoData) ? QStringLiteral("MM/dd/yyyy")
                                                 : QStringLiteral("dd/MM/yyyy"));
}

#include "core/clipboardreading.h"

#include "core/blanktrim.h"
#include "platform/moneyformat.h"

namespace
{

// No number the calculator takes is written longer (1e300 with its group symbols is 400
// characters only in that notation nobody copies); a longer run of number characters is read
// from its last words within this length.
constexpr qsizetype kLongestNumber = 256;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters a number at the end of a line is made of: besides digits, blanks, signs, "."
// and ",", the user's own symbols, and the group symbol in each way it is written ("1 234,56"
// with the no-break space a French or Czech program copies, "1'234.56" in Switzerland).
bool isNumberCharacter(QChar c, const NumberText& numbers)
{
    return isDigit(c) || c == u' ' || c == u'-' || c == u'.' || c == u',' || c == numbers.decimalSymbol() ||
           numbers.isGroupSymbol(c);
}

// The entry box holds 22 characters and a longer value is cut there; a cut that ends on a group
// symbol drops it too, as no number ends in one.
QString entryText(const QString& formatted, const NumberText& numbers)
{
    QString entry = formatted.left(ClipboardReading::kEntryWidth);
    while (!entry.isEmpty() && numbers.isGroupSymbol(entry.back()))
        entry.chop(1);
    return entry;
}

} // namespace

QString ClipboardReading::withCrLf(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines;
}

std::optional<double> ClipboardReading::ownNumber(QStringView text, const NumberText& numbers)
{
    const QStringView number = text.trimmed();
    // Group symbols stand every three digits, as the locale writes them; anything else is a
    // number of another locale ("0,5" where "." is the decimal symbol) and not ours to read.
    qsizetype i = 0;
    if (i < number.size() && (number[i] == u'-' || number[i] == u'+'))
        ++i;
    int runs = 0;
    int runLength = 0;
    bool firstRunOk = true;
    for (; i <= number.size(); ++i) {
        const bool atEnd = i == number.size();
        const QChar c = atEnd ? QChar() : number[i];
        if (!atEnd && isDigit(c)) {
            ++runLength;
            continue;
        }
        const bool endOfInteger = atEnd || c == numbers.decimalSymbol() || c == u'e' || c == u'E';
        ++runs;
        if (runs == 1) {
            firstRunOk = runLength >= 1 && runLength <= 3 && number[i - runLength] != u'0';
        } else if (runLength != 3) {
            return std::nullopt;
        }
        if (endOfInteger)
            break;
        runLength = 0;
    }
    if (runs > 1 && !firstRunOk)
        return std::nullopt;
    return numbers.toNumber(number);
}

ClipboardReading ClipboardReading::read(const QString& copied, const ClipboardContext& context,
                                        const NumberText& numbers)
{
    ClipboardReading reading;
    // More than any column of numbers a user adds: such a copy is left alone.
    if (copied.size() > kMaxCopiedLength)
        return reading;
    auto number = [&numbers](QStringView text) { return ownNumber(text, numbers); };
    // A number formats to the pattern; any other text stays itself.
    auto formattedOrSelf = [&](const QString& text, QStringView pattern) {
        const std::optional<double> value = number(text);
        return value ? numbers.format(*value, pattern) : text;
    };

    QString text = copied;
    if (context.timeMode && !text.contains(u'\r') && !text.contains(u'\n') && !number(text)) {
        // A copied time is read as its digits: 01:30:45 becomes 013045.
        const qsizetype colon = text.indexOf(u':');
        if (colon >= 0) {
            text = text.left(colon) + text.mid(colon + 1, 2) + text.right(2);
            reading.rewrittenText = text;
        }
    }
    const QString clipboardText = text;
    text = withCrLf(text);

    if (context.tapeSelection && !context.tapeSelection->isEmpty() &&
        withCrLf(*context.tapeSelection) == text) {
        reading.end = End::CopiedFromTape;
        reading.lastSeen = clipboardText;
        return reading;
    }

    const QString lastSeen = withCrLf(context.lastSeen);
    // Notes are being typed, the text was dealt with already (also as the time a total put
    // there), an amount in words, or nothing at all.
    if (context.tapeEditMode || text.isEmpty() || text == lastSeen ||
        formattedOrSelf(text, u"#00:00:00") == lastSeen || text.startsWith(u'('))
        return reading;

    // Text that does not start with a number can never be read in columns.
    // "1,234" starts with a number although "1," alone is none (so do "1'234" and "1 234" where
    // the group symbol is an apostrophe or a space).
    const bool startsWithNumber =
        number(text.left(2)) ||
        (text.size() > 1 && isDigit(text.at(0)) &&
         (text.at(1) == numbers.decimalSymbol() || numbers.isGroupSymbol(text.at(1))));
    if (!startsWithNumber)
        text.prepend(QStringLiteral("aa"));
    if (number(text) &&
        formattedOrSelf(text, context.numberFormat) == formattedOrSelf(lastSeen, context.numberFormat))
        return reading;

    text += u'\r';
    const QString zeroPoint = QStringLiteral("0") + numbers.decimalSymbol();
    const bool columns =
        NumberText::leadingValue(text) != 0.0 ||
        (text.startsWith(zeroPoint) && NumberText::leadingValue(QStringView(text).mid(2)) != 0.0);
    const bool single = number(text).has_value();

    QString value; // the value last found
    for (qsizetype end = text.indexOf(u'\r'); end >= 0; end = text.indexOf(u'\r', end + 1)) {
        // The number at the end of the line: back from its end over the number's characters
        // (and, in columns, the tabs between them).
        qsizetype start = end;
        while (start > 0 &&
               (isNumberCharacter(text.at(start - 1), numbers) || (columns && text.at(start - 1) == u'\t')))
            --start;
        // Without the bound, a long line of blanks and digits ("1 1 1 ...") would be read word by
        // word from its front, each time to its end.
        if (end - start > kLongestNumber) {
            const qsizetype cut = end - kLongestNumber;
            const qsizetype blank = text.indexOf(u' ', cut - 1);
            start = blank < 0 || blank >= end ? end : blank + 1;
        }
        QString field = text.mid(start, end - start);

        // "Qty 3 5" is read as its last number, 5.
        while (!number(field) && trimBlanks(field).contains(u' ')) {
            const QString trimmed = trimBlanks(field);
            field = trimBlanks(trimmed.mid(trimmed.indexOf(u' ') + 1));
        }

        if (columns && field.contains(u'\t')) {
            const qsizetype tab = field.indexOf(u'\t');
            const QString first = field.left(tab);
            const QString second = field.mid(tab + 1);
            const std::optional<double> b = number(second);
            if (!b) {
                reading.end = End::InvalidSelection;
                return reading;
            }
            const std::optional<double> a = number(first);
            const std::optional<double> product = a ? finiteOrNothing(*a * *b) : std::nullopt;
            if (product) {
                value = FormatarValor(numbers, *product);
                reading.products += value + u'\n';
            } else {
                value = field;
            }
        }
        if (field.isEmpty())
            continue;
        if (number(field))
            value = field;

        const std::optional<double> amount = number(value);
        if (amount && *amount != 0.0) {
            reading.entries << entryText(numbers.format(*amount, context.numberFormat), numbers);
            if (single) {
                reading.end = End::ClearClipboard;
                value.clear();
            }
        }
        reading.lastSeen = value;
    }

    if (!value.isEmpty() &&
        formattedOrSelf(value, context.numberFormat) != formattedOrSelf(text, context.numberFormat))
        reading.end = End::Total;
    return reading;
}

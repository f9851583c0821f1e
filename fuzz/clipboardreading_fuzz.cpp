// The clipboard monitor's reading of a copied text: any text gives values to add and a way to
// end the run, or nothing to do, never a crash or a hang; every value it enters and every
// product it hands back is a finite number; a column it totals, copied again as the entries it
// made, reads as the same values.
//
// Input: the first byte picks the user's number symbols, the display's number format and time
// mode; the rest is the copied text (UTF-8).

#include "fuzzsupport.h"

#include "core/clipboardreading.h"
#include "platform/numbertext.h"

#include <QStringList>

#include <cstdint>
#include <iterator>

namespace
{

// The common locales, one whose group symbol is a space, one with a narrow no-break space (fr_FR),
// one with a no-break space (cs_CZ) and one with an apostrophe (de_CH).
const NumberText kNumbers[] = {
    NumberText(u'.', u','),          NumberText(u',', u'.'),          NumberText(u',', u' '),
    NumberText(u',', QChar(0x202F)), NumberText(u',', QChar(0x00A0)), NumberText(u'.', QChar(0x2019)),
};

const QString kFormats[] = {
    QStringLiteral("#,##0.00####"),
    QStringLiteral("#,##0.00"),
    QStringLiteral("0.00"),
};

// The entry box holds 22 characters, and the reader cuts longer entries there, never leaving a
// group symbol dangling at the end.
constexpr qsizetype kEntryWidth = 22;

QList<double> values(const QStringList& entries, const NumberText& numbers)
{
    // A tiny amount rounds to "0,00" under the display's format; read again it adds nothing and
    // is rightly left out, and it changes no total.
    QList<double> result;
    for (const QString& entry : entries) {
        const double value = numbers.toNumber(entry).value_or(0.0);
        if (value != 0.0)
            result << value;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned pick = data[0];
    const NumberText& numbers = kNumbers[pick % std::size(kNumbers)];
    ClipboardContext context;
    context.numberFormat = kFormats[(pick / std::size(kNumbers)) % std::size(kFormats)];
    context.timeMode = (pick & 0x80) != 0;
    const QString copied = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const ClipboardReading reading = ClipboardReading::read(copied, context, numbers);

    for (const QString& entry : reading.entries)
        fuzzCheck(entry.size() <= kEntryWidth && numbers.toNumber(entry).has_value(),
                  "every entry is a finite number that fits the entry box", entry);
    const QStringList products = reading.products.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& product : products)
        fuzzCheck(numbers.toNumber(product).has_value(), "every product is a finite number", product);
    fuzzCheck(reading.products.isEmpty() || reading.products.endsWith(u'\n'), "every product ends in LF",
              reading.products);
    if (reading.end == ClipboardReading::End::ClearClipboard)
        fuzzCheck(!reading.entries.isEmpty(), "a single number that empties the clipboard was added");

    // A totalled column copied again as its own entries reads as the same values.
    if (reading.end != ClipboardReading::End::Total || !reading.products.isEmpty() ||
        reading.entries.size() < 2)
        return 0;
    for (const QString& entry : reading.entries) {
        if (entry.size() == kEntryWidth)
            return 0; // possibly cut: its text is no longer its value
    }
    ClipboardContext fresh;
    fresh.numberFormat = context.numberFormat;
    const QString column = reading.entries.join(QStringLiteral("\r\n"));
    // Written out in full, a long column can pass the longest copy read.
    if (column.size() > ClipboardReading::kMaxCopiedLength)
        return 0;
    const ClipboardReading again = ClipboardReading::read(column, fresh, numbers);
    fuzzCheck(values(again.entries, numbers) == values(reading.entries, numbers),
              "a totalled column's entries read again give the same values",
              reading.entries.join(u'|') + QStringLiteral(" -> ") + again.entries.join(u'|'));
    if (values(reading.entries, numbers).size() >= 2)
        fuzzCheck(again.end == ClipboardReading::End::Total, "a totalled column's entries are totalled again",
                  column);
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    const char* const texts[] = {
        "12.50",
        " 7\r\n",
        "1,234.56",
        "10/20/30",
        "10\r\n20\r\n30",
        "10\n20\n30\n",
        "10\r20\r30",
        "Total: 1,234.56\r\nTax 3 5\r\n",
        "2\t12.50\r\n3\t4.00",
        "2\t12,50\n3\t4,00\n",
        "1\t2\t3",
        "2\t3\n1\t2\t3",
        "2\tabc\n",
        "(one hundred)",
        "(12.50)",
        "01:30:45",
        "1:30",
        "0,5",
        "0.5\n0.25\n",
        "-1.234,5\r\n1e308\r\n1e308\r\n",
        // Grown large, a line of blanks and digits, as a copy of a whole page of them.
        "1 1 1 1 ",
        "1 234 567 ",
        "",
    };
    std::vector<QByteArray> seeds;
    for (const char* text : texts) {
        // Each text under "." and "," decimals, and once in time mode.
        seeds.push_back(QByteArray(1, 0) + text);
        seeds.push_back(QByteArray(1, 1) + text);
        seeds.push_back(QByteArray(1, char(0x80)) + text);
    }
    return seeds;
}

// The number text readers: NumberText::toNumber / isNumeric in any locale's symbols, and the plain
// leading value. Any text gives a number or a refusal; what is accepted writes back as text
// that reads the same.
//
// Input: the first two bytes pick the locale (one of every locale Qt knows), the rest is the text
// in UTF-8.

#include "fuzzsupport.h"

#include "platform/numbertext.h"

#include <QList>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{

const QList<QLocale>& allLocales()
{
    static const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    return locales;
}

QString show(double value)
{
    return QString::number(value, 'g', 17);
}

// The patterns the program formats its totals, entries and counters with.
constexpr const char16_t* kPatterns[] = {u"#,##0.00", u"#,##0.######", u"0.00", u"#,##0", u"000000000000.00"};

void checkAccepted(const NumberText& numbers, const QString& text, double value)
{
    fuzzCheck(std::isfinite(value), "an accepted number is finite", text);
    fuzzCheck(!(value == 0.0 && std::signbit(value)), "an accepted zero has no sign", text);

    // The plain text of the value reads back, and says the same when written again.
    const QString plain = numbers.toText(value);
    const auto again = numbers.toNumber(plain);
    fuzzCheck(again.has_value(), "the plain text of an accepted number reads back",
              text + QStringLiteral(" -> ") + plain);
    fuzzCheck(numbers.toText(*again) == plain, "the plain text is stable",
              plain + QStringLiteral(" -> ") + numbers.toText(*again));

    // The formatted text reads back (grouping and a dangling decimal symbol included) and
    // formats to the same text.
    for (const char16_t* pattern : kPatterns) {
        const QString formatted = numbers.format(value, pattern);
        const auto read = numbers.toNumber(formatted);
        fuzzCheck(read.has_value(), "a formatted number reads back",
                  text + QStringLiteral(" -> ") + formatted);
        fuzzCheck(numbers.format(*read, pattern) == formatted, "a formatted number is stable",
                  formatted + QStringLiteral(" -> ") + numbers.format(*read, pattern));
    }
}

void checkLeadingValue(const QString& text)
{
    const double value = NumberText::leadingValue(text);
    fuzzCheck(std::isfinite(value), "the leading value is finite", text);
    fuzzCheck(!(value == 0.0 && std::signbit(value)), "the leading value has no signed zero", text);
    // Written with "." it reads back exactly, with the full 17 digits and in the program's own
    // 15-digit plain text.
    fuzzCheck(NumberText::leadingValue(show(value)) == value, "the leading value reads back",
              text + QStringLiteral(" -> ") + show(value));
    const NumberText dotted(u'.', u',');
    const QString plain = dotted.toText(value);
    const auto number = dotted.toNumber(plain);
    fuzzCheck(number.has_value() && NumberText::leadingValue(plain) == *number,
              "the leading value of plain text is the number it reads as", plain);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QList<QLocale>& locales = allLocales();
    const QLocale& locale = locales.at((data[0] | data[1] << 8) % locales.size());
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    const NumberText numbers = NumberText::fromLocale(locale);
    const auto value = numbers.toNumber(text);
    fuzzCheck(numbers.isNumeric(text) == value.has_value(), "isNumeric agrees with toNumber", text);
    if (value)
        checkAccepted(numbers, text, *value);

    checkLeadingValue(text);
    return 0;
}

std::vector<QByteArray> qvlFuzzSeeds()
{
    // Texts the program meets: totals and entries as it writes them, pasted numbers, times,
    // near misses, and values at the edges of a double.
    const char* const texts[] = {
        "0",
        "7",
        "-0",
        "1234,5",
        "-0,25",
        "1.234.567,89",
        "1,234,567.89",
        "12.34.567",
        "1.2.3",
        "12,",
        "  +3,5e-7 ",
        "1E+20",
        "1,5E-07",
        "9.99999999999999E+307",
        "1e-400",
        "1e400",
        "12:30:00",
        "abc",
        "-",
        "",
        ".5",
        "1..2",
        "1.",
        "1 234 567,8",
        "1\u202f234,5",
        "1'234.50",
        "1\u2019234.50",
        "0000000000000000000000000000123",
        "123456789012345678901234567890",
        "4.9406564584124654e-324",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1e99999999999999999999",
        "1D3",
        "  -12.5xyz",
        "\t\r\n42",
        "+",
        "1e",
        "1e+",
        "3.14159",
        "1 000",
        "1\u00a0000,5",
        "\u0661\u0662\u0663",
    };
    const QList<QLocale>& locales = allLocales();
    std::vector<QByteArray> seeds;
    for (const QString& name : {QStringLiteral("pt_BR"), QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                QStringLiteral("de_CH"), QStringLiteral("ar_EG")}) {
        const qsizetype index = std::max<qsizetype>(0, locales.indexOf(QLocale(name)));
        const QByteArray pick{char(index & 0xff), char(index >> 8 & 0xff)};
        for (const char* text : texts)
            seeds.push_back(pick + QByteArray(text));
    }
    return seeds;
}

#include "core/amountinwords.h"

#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/moneyformat.h"

#include <array>

namespace
{

// Every word carries its own trailing blank, so words join without further spacing.
constexpr std::array<const char16_t*, 20> kUnits = {
    u"",          u"um ",     u"dois ",      u"três ",      u"quatro ",  u"cinco ",   u"seis ",
    u"sete ",     u"oito ",   u"nove ",      u"dez ",       u"onze ",    u"doze ",    u"treze ",
    u"quatorze ", u"quinze ", u"dezesseis ", u"dezessete ", u"dezoito ", u"dezenove "};

constexpr std::array<const char16_t*, 10> kTens = {u"",          u"",           u"vinte ",    u"trinta ",
                                                   u"quarenta ", u"cinquenta ", u"sessenta ", u"setenta ",
                                                   u"oitenta ",  u"noventa "};

constexpr std::array<const char16_t*, 10> kHundreds = {u"",
                                                       u"cento ",
                                                       u"duzentos ",
                                                       u"trezentos ",
                                                       u"quatrocentos ",
                                                       u"quinhentos ",
                                                       u"seiscentos ",
                                                       u"setecentos ",
                                                       u"oitocentos ",
                                                       u"novecentos "};

// The words of one group of three digits (0 to 999); zero has none.
QString groupWords(int group)
{
    QString words;
    const int hundreds = group / 100;
    const int belowHundred = group % 100;
    if (hundreds > 0) {
        if (belowHundred == 0)
            return QString::fromUtf16(hundreds == 1 ? u"cem " : kHundreds[hundreds]);
        words += QString::fromUtf16(kHundreds[hundreds]);
        words += QStringLiteral("e ");
    }
    if (belowHundred >= 20) {
        words += QString::fromUtf16(kTens[belowHundred / 10]);
        if (belowHundred % 10 != 0) {
            words += QStringLiteral("e ");
            words += QString::fromUtf16(kUnits[belowHundred % 10]);
        }
    } else {
        words += QString::fromUtf16(kUnits[belowHundred]);
    }
    return words;
}

struct CurrencyWords {
    const char16_t* whole;
    const char16_t* wholePlural;
    const char16_t* cents;
    const char16_t* centsPlural;
};

constexpr CurrencyWords kReais = {u"REAL", u"REAIS", u"CENTAVO", u"CENTAVOS"};
constexpr CurrencyWords kEuros = {u"EURO", u"EUROS", u"CÊNTIMO", u"CÊNTIMOS"};

} // namespace

AmountInWords::AmountInWords(const AppValues& values, const NumberText& numberText, MessageBoxes& boxes)
    : m_values(values), m_numberText(numberText), m_boxes(boxes)
{
}

QString AmountInWords::invalidValueMessage()
{
    return QStringLiteral("Dados inválidos para se converter por extenso");
}

QString AmountInWords::reject() const
{
    m_boxes.show(invalidValueMessage(), MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return QString();
}

QString AmountInWords::ConverterExtenso(const QString& value, bool currency) const
{
    const std::optional<double> number = m_numberText.toNumber(value);
    if (!number)
        return reject();
    return ConverterExtenso(*number, currency);
}

QString AmountInWords::ConverterExtenso(double value, bool currency) const
{
    // Written so that NaN fails too.
    if (!(value >= kLowest && value <= kHighest))
        return reject();

    // The amount is taken as the decimal the user reads, rounded to cents, and from there on
    // handled as a whole number of cents: a double cannot hold 999999999999.99 exactly, and
    // every digit of a cheque amount must be the one typed.
    const QString picture = m_numberText.format(value, u"000000000000.00");
    qint64 cents = 0;
    for (const QChar c : picture) {
        if (c.isDigit())
            cents = cents * 10 + c.digitValue();
    }
    if (cents <= 0)
        return reject();
    return wordsForCents(cents, currency);
}

QString AmountInWords::wordsForCents(qint64 cents, bool currency) const
{
    // The lower three hexadecimal digits of the language id name the language and country;
    // 416 is Portuguese as spoken in Brazil.
    const CurrencyWords& money = (m_values.IdLingua & 0xFFF) == 0x416 ? kReais : kEuros;
    auto currencyWord = [currency](const char16_t* word) {
        return currency ? QString::fromUtf16(word) : QString();
    };

    const qint64 whole = cents / 100;
    const int centsValue = static_cast<int>(cents % 100);
    const int billions = static_cast<int>(whole / 1000000000);
    const int millions = static_cast<int>(whole / 1000000 % 1000);
    const int thousands = static_cast<int>(whole / 1000 % 1000);
    const int units = static_cast<int>(whole % 1000);
    const QString centsWord = currencyWord(centsValue == 1 ? money.cents : money.centsPlural);

    if (whole == 0)
        return (groupWords(centsValue) + centsWord).toUpper();

    QString r;
    if (billions != 0)
        r += groupWords(billions) + (billions > 1 ? QStringLiteral("bilhões ") : QStringLiteral("bilhão "));

    // A bare million or billion reads "de reais"; the "de" is written once, after the largest
    // scale that has nothing below it.
    if (millions == 0 && thousands == 0 && units == 0) {
        r += QStringLiteral("de ");
    } else {
        if (!r.isEmpty() && millions > 0)
            r += QStringLiteral("e ");
        if (millions != 0)
            r += groupWords(millions) +
                 (millions > 1 ? QStringLiteral("milhões ") : QStringLiteral("milhão "));
    }

    if (millions > 0 && thousands == 0 && units == 0) {
        r += QStringLiteral("de ");
    } else {
        if (!r.isEmpty() && thousands > 0)
            r += QStringLiteral("e ");
        if (thousands != 0)
            r += groupWords(thousands) + QStringLiteral("mil ");
    }

    if (units != 0 && !r.isEmpty())
        r += QStringLiteral("e ");
    r += groupWords(units);
    r += currencyWord(whole == 1 ? money.whole : money.wholePlural);

    if (centsValue != 0)
        r += QStringLiteral(" e ") + groupWords(centsValue) + centsWord;

    return r.toUpper();
}

std::optional<AmountInWords::ClipboardCopy> AmountInWords::copyForClipboard(const QString& displayText) const
{
    const QString words = ConverterExtenso(displayText, true);
    if (words.isEmpty())
        return std::nullopt;
    ClipboardCopy copy;
    copy.clipboardText = QLatin1Char('(') + words + QLatin1Char(')');
    // A lone CR before the last line: that is how this message has always been laid out.
    copy.message =
        QStringLiteral("$ ") + FormatarValor(m_numberText, displayText) + m_values.DuasLinhas + words +
        m_values.DuasLinhas +
        QStringLiteral("Valor por extenso colocado na Área de Transferência.\r(Use colar: Ctrl+V)");
    return copy;
}

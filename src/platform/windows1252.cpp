#include "platform/windows1252.h"

#include <QStringDecoder>

namespace
{

// 0x80 to 0x9F; 0 marks the five bytes without a character.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QByteArray Windows1252::encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A character beyond the first plane is one "?", not one per half.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        out += byteOf(u).value_or('?');
    }
    return out;
}

std::optional<char> Windows1252::byteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return char(character);
    for (int k = 0; k < 32; ++k) {
        if (kHigh[k] != 0 && kHigh[k] == character)
            return char(0x80 + k);
    }
    return std::nullopt;
}

std::optional<QString> Windows1252::decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            if (u == 0)
                return std::nullopt;
            out += QChar(u);
        } else {
            out += QChar(char16_t(b));
        }
    }
    return out;
}

QString Windows1252::decodeEveryByte(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        const char16_t high = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : 0;
        *to++ = QChar(high != 0 ? high : char16_t(b));
    }
    return out;
}

namespace
{

// The UTF-8 text of bytes, or nothing when they are not all UTF-8 (a sequence cut at the end
// included).
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

QString Windows1252::decodeUtf8OrCodePage(QByteArrayView bytes)
{
    // Nearly every file is UTF-8 throughout: decided in one pass.
    if (std::optional<QString> whole = strictUtf8(bytes))
        return *std::move(whole);
    QString out;
    out.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        const QByteArrayView line = bytes.sliced(start, end - start);
        if (const std::optional<QString> text = strictUtf8(line))
            out += *text;
        else
            out += decodeEveryByte(line);
        start = end;
    }
    return out;
}

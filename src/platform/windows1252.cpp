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

// The length of the well-formed UTF-8 sequence that starts at bytes[at], or 0 when none starts
// there: a lead byte with the continuations its range allows, no overlong form, no surrogate and
// nothing beyond U+10FFFF.
qsizetype utf8SequenceAt(QByteArrayView bytes, qsizetype at)
{
    const auto within = [&](qsizetype i, unsigned low, unsigned high) {
        if (at + i >= bytes.size())
            return false;
        const unsigned b = static_cast<unsigned char>(bytes[at + i]);
        return b >= low && b <= high;
    };
    const unsigned lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return within(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

} // namespace

QString Windows1252::decodeUtf8OrCodePage(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        // A run of whole sequences is decoded in one piece; each byte that belongs to none is
        // the code page's character, so one stray byte costs one character, not its line.
        qsizetype end = at;
        qsizetype length = 0;
        while (end < bytes.size() && (length = utf8SequenceAt(bytes, end)) > 0)
            end += length;
        if (end > at) {
            // Stateless, and a U+FEFF kept as the character it is, wherever it stands.
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            out += decoder.decode(bytes.sliced(at, end - at));
            at = end;
        }
        if (at < bytes.size()) {
            out += decodeEveryByte(bytes.sliced(at, 1));
            ++at;
        }
    }
    return out;
}

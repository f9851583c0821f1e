/*
 * Converts text to and from the code page. Bytes 0x80 to 0x9F go through the table, and every
 * other byte stands for the character of the same number. Encoding never fails but loses what the
 * page lacks; decoding fails as a whole on one undefined byte.
 */
#include "documents/windows1252.h"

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
        // A lone surrogate half falls through to the table search below and becomes "?".
        const char16_t u = text.at(i).unicode();
        // A character beyond the first plane is one "?", not one per half.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        // These characters are their own byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        // The rest are looked up in the table: a match at index k is the byte 0x80 + k, and no
        // match leaves "?".
        char byte = '?';
        for (int k = 0; k < 32; ++k) {
            if (kHigh[k] != 0 && kHigh[k] == u) {
                byte = char(0x80 + k);
                break;
            }
        }
        out += byte;
    }
    return out;
}

std::optional<QString> Windows1252::decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t u = kHigh[b - 0x80];
            // One byte without a character refuses the whole text rather than dropping that byte.
            if (u == 0)
                return std::nullopt;
            out += QChar(u);
        } else {
            out += QChar(char16_t(b));
        }
    }
    return out;
}

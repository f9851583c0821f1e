#include "imagelist/keycodepage.h"

#include <array>

namespace
{

// 0x80..0x9F; the five bytes the code page leaves unassigned stand for the control characters
// of the same number, so that every byte reads and writes back unchanged.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<uchar> byteOf(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return uchar(character);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character)
            return uchar(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> KeyCodePage::encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar character : text) {
        const auto byte = byteOf(character.unicode());
        if (!byte)
            return std::nullopt;
        bytes.append(char(*byte));
    }
    return bytes;
}

QString KeyCodePage::decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = uchar(byte);
        if (value >= 0x80 && value < 0xA0)
            text.append(QChar(kHighControls[value - 0x80]));
        else
            text.append(QChar(value));
    }
    return text;
}

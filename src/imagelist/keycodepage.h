#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <optional>

// The 8-bit code page in which image list files hold their keys, one byte per character: the
// Western Windows code page (Latin-1 with the printable characters of 0x80..0x9F), in which the
// files were first written. Byte 255 separates the keys, so no key may hold it.
class KeyCodePage
{
public:
    static constexpr uchar kSeparatorByte = 255;
    static constexpr QChar kSeparator = QChar(0x00FF);

    // The bytes of text; nullopt when a character has none.
    static std::optional<QByteArray> encode(const QString& text);
    static QString decode(QByteArrayView bytes);
};

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The 8-bit code page of the Western European Windows systems, which the layout backup is
// written in so that the other system's registry editor reads it, and which the tape state and
// the settings were written in on that system. Our own table keeps the result the same on every
// machine, whatever codecs Qt was built with.
class Windows1252
{
public:
    // Characters the code page lacks become "?", as the system's own conversion writes them.
    static QByteArray encode(const QString& text);
    // The byte of one character, or nullopt when the code page lacks it.
    static std::optional<char> byteOf(char32_t character);
    // nullopt when a byte has no character in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D).
    static std::optional<QString> decode(const QByteArray& bytes);
    // Every byte placed: the five bytes without a character become the control character of the
    // same number (U+0081, ...), as the system's own conversion reads them, so that a save puts
    // back a character for each and loses none.
    static QString decodeEveryByte(QByteArrayView bytes);

    // A text file as it may come: UTF-8, or this code page when brought from the other system,
    // or both when the user added text in the other one. Every well-formed UTF-8 sequence is read
    // as UTF-8 (a U+FEFF stays a character), every byte outside one as the code page, as
    // decodeEveryByte reads it; no byte ever becomes U+FFFD.
    static QString decodeUtf8OrCodePage(QByteArrayView bytes);
};

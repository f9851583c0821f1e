#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The 8-bit code page of the Western European Windows systems, which the layout backup is
// written in so that the other system's registry editor reads it. Our own table keeps the
// result the same on every machine, whatever codecs Qt was built with.
class Windows1252
{
public:
    // Characters the code page lacks become "?", as the system's own conversion writes them.
    static QByteArray encode(const QString& text);
    // nullopt when a byte has no character in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D).
    static std::optional<QString> decode(const QByteArray& bytes);
};

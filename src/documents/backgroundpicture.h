#pragma once

#include <QImage>
#include <QString>

// The picture a promissory note is printed on, IMAGEM.BMP in the program's data folder. Users
// copy it there from anywhere, so the name is matched whatever its letter case.
class BackgroundPicture
{
public:
    static constexpr char16_t kFileName[] = u"IMAGEM.BMP";
    // Past an A4 page in true colour at 600 dpi: no form's picture is larger.
    static constexpr qint64 kMaxBytes = 128 << 20;

    // The picture's path in folder, or empty when there is none. When several names differ only
    // in case, IMAGEM.BMP itself wins, then the first in name order.
    static QString find(const QString& folder);
    // The picture read from folder; a null image when there is none or it cannot be read.
    static QImage load(const QString& folder);
};

#pragma once

#include <QImage>
#include <QtGlobal>

// An icon as the image list takes it in and hands it out: a colour picture and a mask of the
// same size. Colour is ARGB32 with a meaningful alpha; a mask bit of 1 marks a transparent
// pixel, whatever the colour holds there. A bitmap handed to the list is an icon without mask.
struct IconImage {
    bool fIcon = true; // false: a cursor
    qint32 xHotspot = 0;
    qint32 yHotspot = 0;
    QImage color; // QImage::Format_ARGB32
    QImage mask;  // QImage::Format_Mono, index 1 = transparent; null for a bitmap

    bool isNull() const { return color.isNull(); }

    // What drawing the icon shows: the colour with the masked pixels made transparent.
    QImage picture() const;

    // An icon of a picture: every fully transparent pixel is masked.
    static IconImage fromPicture(const QImage& picture);
    // An empty mask (every pixel shown) for an image of size.
    static QImage opaqueMask(QSize size);
};

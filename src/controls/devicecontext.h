#pragma once

#include <QImage>
#include <QtGlobal>

// A drawing surface as the controls draw on it: an image plus the text and background colours
// that stay set on the surface between calls (a monochrome pattern paints its 0 bits in the
// text colour and its 1 bits in the background colour). The primitives work on whole pixels
// with plain 0xBBGGRR colours, so every look comes out exactly as computed; whatever falls
// outside the image is clipped. The image is not owned.
//
// Coordinates are in points. On an image with a device pixel ratio above 1 (a screen scaled up)
// each point covers a square of ratio x ratio pixels, so that frames, edges and dotted patterns
// keep their look while a QPainter on the same image writes texts at the screen's pixels.
class DeviceContext
{
public:
    explicit DeviceContext(QImage* image = nullptr);

    QImage* image() const { return m_image; }
    void setImage(QImage* image) { m_image = image; }
    // The surface's size in points; 0 without an image.
    int width() const;
    int height() const;

    quint32 textColor() const { return m_textColor; }
    void setTextColor(quint32 color) { m_textColor = color; }
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color) { m_backColor = color; }

    // Fills the rectangle (x, y)-(x + width, y + height), right and bottom edges excluded.
    void fillRect(int x, int y, int width, int height, quint32 color);
    // Outlines the same rectangle with a line one pixel wide inside it.
    void frameRect(int x, int y, int width, int height, quint32 color);
    // A line one pixel wide from (x1, y1) towards (x2, y2), the end point excluded.
    void line(int x1, int y1, int x2, int y2, quint32 color);
    void setPixel(int x, int y, quint32 color);
    // Plain colour of a pixel; 0 outside the image.
    quint32 pixel(int x, int y) const;

private:
    bool contains(int x, int y) const;
    qreal ratio() const;
    // The first pixel of point v, which is also the pixel past point v - 1.
    int toPixel(int v) const;

    QImage* m_image;
    quint32 m_textColor = 0x000000;
    quint32 m_backColor = 0xFFFFFF;
};

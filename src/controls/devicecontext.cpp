/*
 * Draws on a QImage in points. Each method turns points into pixels with toPixel and the image's
 * device pixel ratio. setPixel, frameRect and line all draw through fillRect, the one place that
 * writes pixels.
 */
#include "controls/devicecontext.h"

#include "colors/olecolor.h"

#include <algorithm>
#include <cstdlib>

DeviceContext::DeviceContext(QImage* image) : m_image(image)
{
}

qreal DeviceContext::ratio() const
{
    // No image, or a ratio of 0 or less, counts as ratio 1.
    return m_image != nullptr && m_image->devicePixelRatio() > 0 ? m_image->devicePixelRatio() : 1.0;
}

int DeviceContext::toPixel(int v) const
{
    // Whole ratios (the usual 1 and 2) come out exact; others share the pixels out evenly, the
    // last point reaching the surface's last pixel.
    return qRound(v * ratio());
}

int DeviceContext::width() const
{
    // A 300 pixel wide image at ratio 2 is 150 points wide.
    return m_image != nullptr ? qRound(m_image->width() / ratio()) : 0;
}

int DeviceContext::height() const
{
    return m_image != nullptr ? qRound(m_image->height() / ratio()) : 0;
}

bool DeviceContext::contains(int x, int y) const
{
    return m_image != nullptr && x >= 0 && y >= 0 && toPixel(x) < m_image->width() &&
           toPixel(y) < m_image->height();
}

void DeviceContext::setPixel(int x, int y, quint32 color)
{
    if (contains(x, y))
        fillRect(x, y, 1, 1, color);
}

quint32 DeviceContext::pixel(int x, int y) const
{
    return contains(x, y) ? fromQRgb(m_image->pixel(toPixel(x), toPixel(y))) : 0;
}

void DeviceContext::fillRect(int x, int y, int width, int height, quint32 color)
{
    if (m_image == nullptr || width <= 0 || height <= 0)
        return;
    const int left = std::max(toPixel(x), 0);
    const int top = std::max(toPixel(y), 0);
    // The right edge is the first pixel of the next point, so rectangles side by side neither
    // overlap nor leave a gap. The std::max below keeps the range empty when the rectangle lies
    // wholly to the right of the image.
    const int right = std::min(toPixel(x + width), m_image->width());
    const int bottom = std::min(toPixel(y + height), m_image->height());
    const QRgb rgb = toQRgb(color);
    for (int row = top; row < bottom; ++row) {
        // Writes 32-bit pixels straight into the scan line, so the image must have 32 bits a
        // pixel, such as Format_RGB32.
        auto* line = reinterpret_cast<QRgb*>(m_image->scanLine(row));
        std::fill(line + left, line + std::max(left, right), rgb);
    }
}

void DeviceContext::frameRect(int x, int y, int width, int height, quint32 color)
{
    if (width <= 0 || height <= 0)
        return;
    fillRect(x, y, width, 1, color);
    fillRect(x, y + height - 1, width, 1, color);
    fillRect(x, y, 1, height, color);
    fillRect(x + width - 1, y, 1, height, color);
}

void DeviceContext::line(int x1, int y1, int x2, int y2, quint32 color)
{
    // Bresenham, stopping one pixel short of the end as the platform's line drawing does.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    // From (0, 0) to (3, 1) it sets (0, 0), (1, 0) and (2, 1); equal ends set nothing.
    while (x != x2 || y != y2) {
        setPixel(x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

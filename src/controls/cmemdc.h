#pragma once

#include "controls/devicecontext.h"

#include <QImage>

#include <memory>

// An off-screen drawing surface that only grows: asking for a size at or below the current one
// keeps the surface (and its drawing); asking for more rebuilds it, and the drawing is lost.
// Menus are measured and painted here item by item before they are copied out in one piece.
// Width and height are in points; the surface has as many pixels per point as the screen it is
// copied to (the device pixel ratio), and a change of ratio rebuilds it.
class cMemDC
{
public:
    cMemDC() = default;
    cMemDC(const cMemDC&) = delete;
    cMemDC& operator=(const cMemDC&) = delete;

    // The surface; nullptr until a width or height greater than 0 has been asked for.
    DeviceContext* hdc() { return m_dc.get(); }

    int Width() const { return m_width; }
    void setWidth(int width);
    int Height() const { return m_height; }
    void setHeight(int height);
    qreal pixelRatio() const { return m_ratio; }
    void setPixelRatio(qreal ratio);

private:
    void rebuild(int width, int height, qreal ratio);

    QImage m_image;
    std::unique_ptr<DeviceContext> m_dc;
    int m_width = 0;
    int m_height = 0;
    qreal m_ratio = 1.0;
};

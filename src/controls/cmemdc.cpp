/*
 * Keeps cMemDC's image and its DeviceContext in step: every size or ratio change that matters goes
 * through rebuild, which replaces both together.
 */
#include "controls/cmemdc.h"

void cMemDC::setWidth(int width)
{
    if (width > m_width)
        rebuild(width, m_height, m_ratio);
}

void cMemDC::setHeight(int height)
{
    if (height > m_height)
        rebuild(m_width, height, m_ratio);
}

void cMemDC::setPixelRatio(qreal ratio)
{
    if (ratio <= 0 || ratio == m_ratio)
        return;
    if (m_width == 0 && m_height == 0)
        m_ratio = ratio; // nothing to rebuild yet
    else
        rebuild(m_width, m_height, ratio);
}

void cMemDC::rebuild(int width, int height, qreal ratio)
{
    // Everything is cleared first, so a failed allocation leaves size 0 and no surface, with the
    // new ratio kept.
    m_dc.reset();
    m_image = QImage();
    m_width = 0;
    m_height = 0;
    m_ratio = ratio;

    const auto pixels = [ratio](int points) { return qRound(points * ratio); };
    // At ratio 1.5, a 100 x 20 point surface gets 150 x 30 pixels.
    QImage image(pixels(width), pixels(height), QImage::Format_RGB32);
    if (width > 0 && height > 0 && image.isNull())
        return; // out of memory: the surface stays empty
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    m_image = std::move(image);
    m_dc = std::make_unique<DeviceContext>(&m_image);
    m_width = width;
    m_height = height;
}

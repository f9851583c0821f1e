#include "controls/cmemdc.h"

void cMemDC::setWidth(int width)
{
    if (width > m_width)
        rebuild(width, m_height);
}

void cMemDC::setHeight(int height)
{
    if (height > m_height)
        rebuild(m_width, height);
}

void cMemDC::rebuild(int width, int height)
{
    m_dc.reset();
    m_image = QImage();
    m_width = 0;
    m_height = 0;

    QImage image(width, height, QImage::Format_RGB32);
    if (width > 0 && height > 0 && image.isNull())
        return; // out of memory: the surface stays empty
    image.fill(Qt::black);
    m_image = std::move(image);
    m_dc = std::make_unique<DeviceContext>(&m_image);
    m_width = width;
    m_height = height;
}

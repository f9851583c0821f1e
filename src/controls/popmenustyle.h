#pragma once

#include <QPointer>
#include <QProxyStyle>

// The style of the menus a PopMenu has captured: each item's size and picture are asked of the
// window that holds the menus (MenuMessages::WM_MEASUREITEM and WM_DRAWITEM). An item nobody
// answers for is measured and drawn as the application's style does it.
class PopMenuStyle : public QProxyStyle
{
public:
    explicit PopMenuStyle(QObject* window);

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

    // The background and frame colours of the menus' panels (0xBBGGRR).
    void setPanelColours(quint32 background, quint32 frame)
    {
        m_background = background;
        m_frame = frame;
    }

private:
    QPointer<QObject> m_window;
    quint32 m_background = 0xFFFFFF;
    quint32 m_frame = 0x808080;
};

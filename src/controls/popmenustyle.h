#pragma once

#include <QList>
#include <QPointer>
#include <QProxyStyle>

// The style of the menus a PopMenu has captured, and of the bars that show the menu bar's
// titles: each item's size and picture are asked of the window that holds the menus
// (MenuMessages::WM_MEASUREITEM and WM_DRAWITEM). An item nobody answers for is measured and
// drawn as the application's style does it.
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
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // The background and frame colours of the menus' panels (0xBBGGRR).
    void setPanelColours(quint32 background, quint32 frame)
    {
        m_background = background;
        m_frame = frame;
    }
    // The room kept beside every item, as the desktop's menus keep it beside owner-drawn items;
    // a submenu's arrow is drawn in it.
    void setItemRoom(int room) { m_itemRoom = room; }
    int itemRoom() const { return m_itemRoom; }
    // The menu bars drawn with this style lay their titles out again.
    void remeasureMenuBars();
    // Every widget still drawn with this style goes back to the application's style.
    void releaseWidgets();

private:
    QPointer<QObject> m_window;
    QList<QPointer<QWidget>> m_widgets;
    int m_itemRoom = 0;
    quint32 m_background = 0xFFFFFF;
    quint32 m_frame = 0x808080;
};

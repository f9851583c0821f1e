#pragma once

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class DeviceContext;
class ImageListHandle;
class QImage;

// The look and the colours (plain 0xBBGGRR) one menu item is drawn with, settled by the menu
// control from its properties and the desktop's colours before the drawing starts.
struct MenuItemLook {
    bool office = false;        // the office look, else the classic one
    bool manyColours = true;    // tints; at 256 colours or fewer, dotted patterns instead
    bool ownBackground = false; // a submenu on the control's own colour, no picture under it
    quint32 background = 0;
    quint32 buttonFace = 0;
    quint32 buttonText = 0;
    quint32 shadow = 0;
    quint32 light = 0;
    quint32 highlight = 0;
    quint32 text = 0;       // an enabled item's caption and mark
    quint32 activeText = 0; // a selected item's caption
    quint32 grey = 0;       // a disabled item's caption and mark on its own background
    quint32 markTint = 0;   // the classic mark box at many colours
    int itemHeight = 22;    // a submenu item's height, which sets the icon column's width
    int iconHeight = 16;
};

// What one submenu item shows, as the menu control read it from the item's record and action.
struct MenuItemContent {
    QString caption;
    QString shortcutText;
    int shortcutLeft = 0; // where the shortcut column begins, as the measuring left it
    int icon = -1;
    QIcon picture; // the action's own icon, shown where the image list gives the item none
    bool checked = false;
    bool radio = false;
    bool disabled = false;
    bool highlighted = false;
};

// Draws one menu item, piece by piece, on the menus' off-screen surface at (0, 0). Frames,
// fills and patterns go to the surface's pixels; texts, marks and icons go through a QPainter
// that is open only while they are drawn, so that the two kinds of drawing never overlap.
class MenuItemPainter
{
public:
    // size is the item's rectangle; the surface is at least one pixel wider and higher.
    MenuItemPainter(DeviceContext& surface, QSize size, const MenuItemLook& look, const QFont& font,
                    const ImageListHandle* icons);
    ~MenuItemPainter();
    MenuItemPainter(const MenuItemPainter&) = delete;
    MenuItemPainter& operator=(const MenuItemPainter&) = delete;

    // The item's background: the desktop's button face under a menu bar's title; under a
    // submenu's item the picture (tiled on from the menu's top, pictureTop being the item's
    // place in its menu) or the background colour, and the office look's icon column.
    void fillBackground(bool bar, const QImage& picture, int pictureTop);
    // Then one of these, for the whole item: a submenu's separator, a menu bar's title in its
    // state (hotlight, selected), or a submenu's item.
    void drawSeparator();
    void drawBarTitle(const QString& caption, bool faded, int itemState);
    void drawItem(const MenuItemContent& item);

    // Closes the painter; the surface then holds the finished item.
    void finish();

private:
    void paintIconColumn(); // aka PintaColuna
    void drawHotTitle(const QRect& title);
    void drawOpenTitle(const QRect& title);
    void drawSelection(int left);
    void drawMarkBox(const QRect& box, bool highlighted);
    void drawCheckMark(const QRect& box, bool radio, quint32 colour);
    void drawItemIcon(const MenuItemContent& item, const QRect& box);
    void drawIcon(int icon, QPoint at); // aka DesenhaIcone
    void drawRaisedIcon(int icon, QPoint at);
    void drawGreyedIcon(int icon, QPoint at); // aka DesenhaIconeApagado
    void drawIconEdge(const QRect& box);
    void drawCaption(const QString& text, const QRect& area, int alignment, bool faded,
                     quint32 colour); // aka DesenhaLegenda

    // The surface with the painter closed, and the painter open on the surface.
    DeviceContext& pixels();
    QPainter& painter();
    // A tint at many colours, else the dotted pattern over one pixel more each way.
    void paintTint(const QRect& area, quint32 tint);
    void paintDotted(int left, int top, int width, int height);
    void frame(const QRect& area);
    void stampIcon(int icon, QPoint at, quint32 colour);

    DeviceContext& m_surface;
    QImage& m_image;
    QSize m_size;
    MenuItemLook m_look;
    QFont m_font;
    const ImageListHandle* m_icons;
    QPainter m_painter;
};

/*
 * Draws one menu item on an off-screen image, in two kinds of drawing that are kept apart. Pixel
 * fills and patterns go through the DeviceContext, which pixels() hands out only after ending the
 * painter. Texts, marks and icons go through a QPainter that painter() opens on the same image
 * when needed. The look's flags choose between the office and classic shapes, and between tints
 * and dotted patterns. Colours stay 0xBBGGRR until toQRgb converts them for the painter.
 */
#include "controls/menuitempainter.h"

#include "colors/olecolor.h"
#include "controls/devicecontext.h"
#include "controls/mdeclares.h"
#include "controls/menucolours.h"
#include "controls/menumessages.h"
#include "imagelist/imagelisthandle.h"

#include <QImage>
#include <QPen>
#include <QPolygon>

#include <algorithm>

namespace
{

QRect fromEdges(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive; fromEdges(12, 9, 88, 11) is a rectangle at (12, 9), 76 wide
    // and 2 high.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Platform edges, one pixel wide: sunken outer (shadow top-left, highlight bottom-right) and
// raised inner (highlight top-left, shadow bottom-right).
void drawEdge(DeviceContext& dc, const QRect& r, quint32 light, quint32 dark, bool sunken,
              bool topAndBottomOnly)
{
    const quint32 topLeft = sunken ? dark : light;
    const quint32 bottomRight = sunken ? light : dark;
    // The top and bottom rows are drawn first, then the side columns over them. The top-right
    // corner therefore ends in the bottom-right colour, and the bottom-left corner in the top-left
    // colour.
    dc.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
    dc.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
    if (topAndBottomOnly)
        return;
    dc.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
    dc.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
}

} // namespace

MenuItemPainter::MenuItemPainter(DeviceContext& surface, QSize size, const MenuItemLook& look,
                                 const QFont& font, const ImageListHandle* icons)
    : m_surface(surface), m_image(*surface.image()), m_size(size), m_look(look), m_font(font), m_icons(icons)
{
}

MenuItemPainter::~MenuItemPainter()
{
    finish();
}

void MenuItemPainter::finish()
{
    // Calling finish again does nothing, so the destructor can call it after the owner has.
    if (m_painter.isActive())
        m_painter.end();
}

DeviceContext& MenuItemPainter::pixels()
{
    finish();
    return m_surface;
}

QPainter& MenuItemPainter::painter()
{
    if (!m_painter.isActive()) {
        // A freshly begun painter starts from default settings, so the font is set again each time
        // it is opened.
        m_painter.begin(&m_image);
        m_painter.setFont(m_font);
    }
    return m_painter;
}

// ---- Whole items --------------------------------------------------------------------------------

void MenuItemPainter::drawSeparator()
{
    const int w = m_size.width();
    // For a height of 20, the two-pixel line covers rows 9 and 10, 12 pixels in from each side.
    const int top = (m_size.height() - 2) / 2;
    const QRect line = fromEdges(12, top, w - 12, top + 2);
    if (m_look.office) {
        // The office line starts past the icon column.
        const int left = m_look.itemHeight + 8;
        // The office separator is a single shadow row, the lower one of the two.
        pixels().fillRect(left, line.top() + 1, w - left, 1, m_look.shadow);
    } else {
        drawEdge(pixels(), line, m_look.light, m_look.shadow, true, true);
    }
}

void MenuItemPainter::drawBarTitle(const QString& caption, bool faded, int itemState)
{
    // The title starts 2 pixels in and 1 pixel down from the item's corner.
    const QRect title = fromEdges(2, 1, m_size.width(), m_size.height());
    // Hotlight is tested before selected, so a title that is both is drawn as hot.
    if (itemState & MenuMessages::kOdsHotlight)
        drawHotTitle(title);
    else if (itemState & MenuMessages::kOdsSelected)
        drawOpenTitle(title);
    drawCaption(caption, fromEdges(title.left() + 5, title.top() + 1, title.right(), title.bottom()),
                Qt::AlignLeft, faded, m_look.buttonText);
}

void MenuItemPainter::drawItem(const MenuItemContent& item)
{
    const int w = m_size.width();
    const int h = m_size.height();
    // An image list index takes precedence; the action's own icon is used only when the index is
    // negative.
    const bool ownPicture = item.icon < 0 && !item.picture.isNull();
    const bool hasIcon = item.icon >= 0 || ownPicture;
    // With an index below -1 and no picture, the item gets neither an icon nor an empty box unless
    // it is checked.
    const bool noIcon = item.icon == -1 && !ownPicture; // only "no icon" asks for the empty mark box
    // The classic selection leaves the mark box out when there is something in it.
    if (item.highlighted && !item.disabled)
        drawSelection(item.checked || hasIcon ? h : 0);
    const QRect box = fromEdges(1, 1, h - 1, h);
    if (noIcon || item.checked)
        drawMarkBox(box, item.highlighted);
    // A checked item with an icon gets no mark. Its icon is drawn over the mark box instead and is
    // not lifted.
    if (item.checked && noIcon)
        drawCheckMark(box, item.radio, item.disabled ? m_look.grey : m_look.text);
    if (hasIcon)
        drawItemIcon(item, box);
    const quint32 colour = item.highlighted ? m_look.activeText : m_look.text;
    // For an item 22 high, the caption starts at 24 in the classic look and at 32 in the office
    // look.
    const int captionLeft = h + 2 + (m_look.office ? 8 : 0);
    drawCaption(item.caption, fromEdges(captionLeft, 1, w, h), Qt::AlignLeft, item.disabled, colour);
    if (!item.shortcutText.isEmpty())
        drawCaption(item.shortcutText, fromEdges(item.shortcutLeft - 8, 1, w - 16, h), Qt::AlignRight,
                    item.disabled, colour);
}

// The icon centred in the mark box: as it is, greyed when disabled, and when selected raised
// over its shadow (office) or in a raised box (classic); a checked icon stays in place.
void MenuItemPainter::drawItemIcon(const MenuItemContent& item, const QRect& box)
{
    // With an item 22 high, the box is 20 x 21 at (1, 1), so a 16-pixel icon lands at (3, 4).
    const QPoint at(box.left() + (box.width() + 1 - m_look.iconHeight) / 2,
                    box.top() + (box.height() + 1 - m_look.iconHeight) / 2);
    const bool lifted = item.highlighted && !item.checked && !item.disabled;
    // The action's own QIcon is drawn through the painter. In the office look it is lifted by (-1,
    // -1) but gets no shadow.
    if (item.icon < 0) {
        if (lifted && !m_look.office)
            drawIconEdge(box);
        const QSize size(m_look.iconHeight, m_look.iconHeight);
        const QPoint shift = lifted && m_look.office ? QPoint(-1, -1) : QPoint();
        painter().drawPixmap(QRect(at + shift, size),
                             item.picture.pixmap(size, item.disabled ? QIcon::Disabled : QIcon::Normal));
        return;
    }
    if (item.disabled) {
        drawGreyedIcon(item.icon, at);
    } else if (lifted && m_look.office) {
        drawRaisedIcon(item.icon, at);
    } else {
        if (lifted)
            drawIconEdge(box);
        drawIcon(item.icon, at);
    }
}

// ---- Backgrounds --------------------------------------------------------------------------------

void MenuItemPainter::fillBackground(bool bar, const QImage& picture, int pictureTop)
{
    // The fills cover one extra column and row, which the surface has beyond the item's size.
    const int w = m_size.width() + 1;
    const int h = m_size.height() + 1;
    if (bar) {
        pixels().fillRect(0, 0, w, h, m_look.buttonFace);
        return;
    }
    if (picture.isNull()) {
        pixels().fillRect(0, 0, w, h, m_look.background);
    } else {
        // LadrilhaImagem writes into m_image directly, so the painter must be closed first.
        finish();
        const qreal ratio = m_image.devicePixelRatio();
        if (ratio == 1.0) {
            mDeclares::LadrilhaImagem(m_image, 0, 0, w, h, picture, picture.width(), picture.height(),
                                      pictureTop);
        } else {
            // The picture's pixels grow with the screen's, each one a square of ratio x ratio.
            const auto pixels = [ratio](int points) { return qRound(points * ratio); };
            // At ratio 2, a 16 x 16 picture becomes 32 x 32 and a pictureTop of 40 becomes 80.
            // Fast transformation keeps the pixels as sharp squares.
            const QImage grown = picture.scaled(pixels(picture.width()), pixels(picture.height()),
                                                Qt::IgnoreAspectRatio, Qt::FastTransformation);
            mDeclares::LadrilhaImagem(m_image, 0, 0, pixels(w), pixels(h), grown, grown.width(),
                                      grown.height(), pixels(pictureTop));
        }
    }
    if (m_look.office)
        paintIconColumn();
}

void MenuItemPainter::paintIconColumn()
{
    // The column is 4 pixels wider than an item is high, 26 for the default height of 22.
    const QRect column(0, 0, m_look.itemHeight + 4, m_size.height() + 1);
    // A weight of 128 lands about halfway between the background and the button face.
    paintTint(column, MenuColours::mix(m_look.background, m_look.buttonFace, 128));
}

void MenuItemPainter::paintTint(const QRect& area, quint32 tint)
{
    if (m_look.manyColours)
        pixels().fillRect(area.x(), area.y(), area.width(), area.height(), tint);
    else
        paintDotted(area.x(), area.y(), area.width() + 1, area.height() + 1);
}

void MenuItemPainter::paintDotted(int left, int top, int width, int height)
{
    // The 0 bits in the 3D highlight, the 1 bits in the background colour, anchored at (0, 0).
    DeviceContext& dc = pixels();
    // Negative coordinates are skipped; the pattern starts at 0.
    for (int y = std::max(top, 0); y < top + height; ++y)
        for (int x = std::max(left, 0); x < left + width; ++x)
            dc.setPixel(x, y, ((x + y) & 1) ? m_look.background : m_look.light);
}

void MenuItemPainter::frame(const QRect& area)
{
    pixels().frameRect(area.x(), area.y(), area.width(), area.height(), m_look.highlight);
}

// ---- Menu bar titles ----------------------------------------------------------------------------

void MenuItemPainter::drawHotTitle(const QRect& title)
{
    if (m_look.office) {
        // A weight of 80 puts about a third of the highlight into the background.
        paintTint(title, MenuColours::mix(m_look.highlight, m_look.background, 80));
        frame(title);
    } else {
        drawEdge(pixels(), title, m_look.light, m_look.shadow, false, false);
    }
}

void MenuItemPainter::drawOpenTitle(const QRect& title)
{
    DeviceContext& dc = pixels();
    // Only the office look with many colours gets the open shape; every other combination gets a
    // sunken edge.
    if (!m_look.office || !m_look.manyColours) {
        drawEdge(dc, title, m_look.light, m_look.shadow, true, false);
        return;
    }
    // Open at the bottom, where the menu hangs, with a shadow down its right side that fades out.
    const int left = title.left() - 2;
    const int right = title.right() + 1; // the edge past the rectangle
    const int top = title.top();
    const int bottom = title.bottom() + 1;
    // The left line reaches one row past the title's bottom. The top row and the right line, 3
    // pixels in from the edge, close the other sides.
    dc.fillRect(left, top, 1, bottom - top + 1, m_look.shadow);
    dc.fillRect(left, top, right - 3 - left, 1, m_look.shadow);
    dc.fillRect(right - 3, top, 1, bottom - top, m_look.shadow);
    const struct {
        int x;
        int from;
        int weight;
    } fade[] = {{right - 2, top + 4, 128}, {right - 1, top + 5, 64}, {right, top + 6, 32}};
    for (const auto& line : fade)
        dc.fillRect(line.x, line.from, 1, bottom - line.from,
                    MenuColours::mix(0x000000, m_look.buttonFace, line.weight));
}

// ---- Submenu items ------------------------------------------------------------------------------

void MenuItemPainter::drawSelection(int left)
{
    const int w = m_size.width();
    const int h = m_size.height();
    if (m_look.office) {
        const QRect selection = fromEdges(1, 1, w - 2, h);
        paintTint(selection, MenuColours::mix(m_look.highlight, m_look.background, 80));
        frame(selection);
    } else {
        // The classic selection is a solid highlight from left to the item's right edge, on rows 1
        // to h - 1.
        pixels().fillRect(left, 1, w - left, h - 1, m_look.highlight);
    }
}

void MenuItemPainter::drawMarkBox(const QRect& box, bool highlighted)
{
    // The office fill and frame stay one pixel inside the box.
    const QRect inner = box.adjusted(1, 1, -1, -1);
    if (!highlighted) {
        if (m_look.office) {
            // This mixes the same column colour that paintIconColumn uses, then blends 40/255 of
            // the highlight into it.
            const quint32 column = MenuColours::mix(m_look.background, m_look.buttonFace, 128);
            pixels().fillRect(inner.x(), inner.y(), inner.width(), inner.height(),
                              MenuColours::mix(m_look.highlight, column, 40));
        } else if (m_look.manyColours) {
            pixels().fillRect(box.x(), box.y(), box.width(), box.height(), m_look.markTint);
        } else {
            paintDotted(box.x(), box.y(), box.width(), box.height());
        }
    }
    // A highlighted item's box gets no fill, only its frame or sunken edge over the selection.
    if (m_look.office)
        frame(inner);
    else
        drawEdge(pixels(), box, m_look.light, m_look.shadow, true, false);
}

void MenuItemPainter::drawCheckMark(const QRect& box, bool radio, quint32 colour)
{
    QPainter& p = painter();
    // Antialiasing is off so the small marks stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(toQRgb(colour)));
    const QPoint c = box.center();
    if (radio) {
        p.drawEllipse(QRect(c.x() - 2, c.y() - 2, 6, 6));
    } else {
        // The tick is a two-pixel-wide polyline through three points around the box's centre.
        p.setPen(QPen(QColor(toQRgb(colour)), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(
            QPolygon({QPoint(c.x() - 3, c.y()), QPoint(c.x() - 1, c.y() + 2), QPoint(c.x() + 4, c.y() - 3)}));
    }
    // The brush is cleared so that later painter drawing does not fill shapes.
    p.setBrush(Qt::NoBrush);
}

void MenuItemPainter::drawIcon(int icon, QPoint at)
{
    // Without an image list, nothing is drawn.
    if (m_icons != nullptr)
        m_icons->draw(painter(), icon, at.x(), at.y());
}

// The office look lifts a selected icon one pixel up and left over its own shadow.
void MenuItemPainter::drawRaisedIcon(int icon, QPoint at)
{
    // The shadow is stamped one pixel down-right and the icon drawn one pixel up-left, so the two
    // sit 2 pixels apart diagonally.
    stampIcon(icon, at + QPoint(1, 1), m_look.shadow);
    drawIcon(icon, at - QPoint(1, 1));
}

// A disabled icon in one colour, pressed in: the 3D highlight one pixel down and right, the
// shadow colour over it.
void MenuItemPainter::drawGreyedIcon(int icon, QPoint at)
{
    // The light copy is stamped first, then the shadow copy over it, so only the light's
    // bottom-right fringe shows.
    stampIcon(icon, at + QPoint(1, 1), m_look.light);
    stampIcon(icon, at, m_look.shadow);
}

void MenuItemPainter::drawIconEdge(const QRect& box)
{
    drawEdge(pixels(), box, m_look.light, m_look.shadow, false, false);
}

void MenuItemPainter::stampIcon(int icon, QPoint at, quint32 colour)
{
    if (m_icons == nullptr)
        return;
    // After conversion to ARGB32, qAlpha reads real alpha whatever format the list holds. A pixel
    // at 128 or more counts as part of the icon's shape.
    const QImage picture = m_icons->picture(icon).convertToFormat(QImage::Format_ARGB32);
    DeviceContext& dc = pixels();
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px)
            if (qAlpha(picture.pixel(px, py)) >= 128)
                dc.setPixel(at.x() + px, at.y() + py, colour);
}

// ---- Texts --------------------------------------------------------------------------------------

// A text takes its colour from where its background comes from. A disabled text is grey: flat in
// the office look and on the control's own background (where the desktop's pressed-in grey could
// read as enabled), pressed in over the 3D highlight in the classic look on the desktop's colours.
void MenuItemPainter::drawCaption(const QString& text, const QRect& area, int alignment, bool faded,
                                  quint32 colour)
{
    // Captions are centred vertically on one line, and a '&' marks the next character as a
    // mnemonic.
    const int flags = alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    QPainter& p = painter();
    // Here a faded text is plain grey, with no pressed-in shadow.
    if (faded && (m_look.office || m_look.ownBackground)) {
        p.setPen(QColor(toQRgb(m_look.grey)));
        p.drawText(area, flags, text);
    } else if (faded) {
        // In the classic look the 3D highlight is drawn one pixel down-right, and the grey text
        // goes over it.
        p.setPen(QColor(toQRgb(m_look.light)));
        p.drawText(area.translated(1, 1), flags, text);
        p.setPen(QColor(toQRgb(m_look.grey)));
        p.drawText(area, flags, text);
    } else {
        p.setPen(QColor(toQRgb(colour)));
        p.drawText(area, flags, text);
    }
}

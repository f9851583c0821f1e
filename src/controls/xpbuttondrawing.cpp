// How XPButton draws itself: colours, the four looks, caption and picture layout, the outline.

#include "controls/devicecontext.h"
#include "controls/roundhalfeven.h"
#include "controls/textmeasurer.h"
#include "controls/xpbutton.h"

#include <QPainter>

#include <algorithm>

namespace
{

constexpr quint32 kFrameColor = 0x733C00;
constexpr quint32 kCornerColor = 0x7B4D10;

// The lit borders, drawn in this order: outline inside the frame, bottom line, top line,
// second line, left and right lines.
struct Border {
    quint32 outline;
    quint32 bottom;
    quint32 top;
    quint32 second;
    quint32 left;
    quint32 right;
};

// Both sets are fixed, so the lit borders look the same on every face colour; only the plain bevel
// of drawNormalLook follows the palette.
constexpr Border kHoverBorder{0x31B2FF, 0x0096E7, 0xCEF3FF, 0x8CDBFF, 0x6BCBFF, 0x6BCBFF};
constexpr Border kFocusBorder{0xE7AE8C, 0xEF826B, 0xFFE7CE, 0xF7D7BD, 0xF0D1B5, 0xF0D1B5};

void drawBorder(DeviceContext& dc, int w, int h, const Border& border)
{
    // Where lines cross, later ones cover earlier ones, so reordering these calls changes which
    // colour the shared pixels get.
    dc.frameRect(1, 2, w - 2, h - 4, border.outline);
    dc.line(2, h - 2, w - 2, h - 2, border.bottom);
    dc.line(2, 1, w - 2, 1, border.top);
    dc.line(1, 2, w - 1, 2, border.second);
    dc.line(2, 3, 2, h - 3, border.left);
    dc.line(w - 3, 3, w - 3, h - 3, border.right);
}

// Shade step of row i of h rows: 0 at the top growing to -25, halves to even. The factor is
// kept in single precision, as the shade was designed with it.
int shadeStep(int i, int h)
{
    // With h = 20 the factor is 1.25, so row 2 gives -2.5, which rounds to -2, and row 10 gives
    // -12.5, which rounds to -12; with h = 25, row 25 gives exactly -25.
    const float factor = 25.0f / static_cast<float>(h);
    return static_cast<int>(roundHalfEven(-static_cast<double>(factor) * i));
}

bool isBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

} // namespace

quint32 XPButton::AjustaCor(quint32 color, int delta) const
{
    return FlatButtonPalette::AjustaCor(color, delta, m_softBevel);
}

void XPButton::CalculaCores()
{
    // BackOver is not an input here; drawLook gets the lit palette by swapping BackOver into
    // BackColor and calling this again.
    m_palette =
        FlatButtonPalette::CalculaCores(m_backColor, m_foreColor, m_foreOver, m_maskColor, m_softBevel);
}

void XPButton::DesenhaBotao(int state, bool force)
{
    // A two-state button that is down always draws pressed, whatever state the caller asked for.
    if (m_checkBoxBehaviour && m_value)
        state = 2;
    // Most mouse moves and key repeats change nothing; only a forced redraw repeats a look.
    if (!force && m_caption == m_drawnCaption && state == m_drawnState)
        return;
    // Returning here leaves m_drawnState and m_drawnCaption as they were, so the same request
    // still draws after the first sizing or after Refresh.
    if (m_clientHeight == 0 || !m_redraw || m_surface.isNull())
        return;
    m_drawnState = state;
    m_drawnCaption = m_caption;

    const LookInputs inputs = lookInputs();
    // Any change to what a drawing reads, such as a resize, a new colour or a new caption, drops
    // every kept look before one is looked up.
    if (!(inputs == m_keptInputs)) {
        m_keptLooks.clear();
        m_keptInputs = inputs;
    }
    // The caption colour already on the surface is part of the key because the pressed look draws
    // its caption in that colour.
    const LookKey key{state, m_hover, m_hasFocus, m_displayAsDefault, m_surfaceTextColor};
    if (!showKeptLook(key)) {
        drawLook(state);
        keepLook(key);
    }
    update();
}

XPButton::LookInputs XPButton::lookInputs() const
{
    // The picture enters by its cache key, or 0 when there is none, so an image with a different
    // cache key drops the kept looks.
    return {m_clientWidth,
            m_clientHeight,
            m_palette,
            m_backColor,
            m_backOver,
            m_foreColor,
            m_foreOver,
            m_maskColor,
            m_softBevel,
            m_enabled,
            m_caption,
            m_font,
            m_textArea,
            m_pressedTextArea,
            m_specialEffect,
            m_showFocusRect,
            m_pictureNormal.isNull() ? 0 : m_pictureNormal.cacheKey(),
            m_pictureWidth,
            m_pictureHeight,
            m_pictureX,
            m_pictureY,
            m_useMaskColor,
            layoutPosition(),
            m_surface.devicePixelRatio()};
}

bool XPButton::showKeptLook(const LookKey& key)
{
    const auto kept = std::find_if(m_keptLooks.begin(), m_keptLooks.end(),
                                   [&](const DrawnLook& look) { return look.key == key; });
    if (kept == m_keptLooks.end())
        return false;
    // The look last shown goes last, so that the ones in use are the last to go.
    std::rotate(kept, kept + 1, m_keptLooks.end());
    m_surface = m_keptLooks.back().image; // shared: a drawing made afresh copies it first
    m_surfaceTextColor = m_keptLooks.back().textColorAfter;
    return true;
}

void XPButton::keepLook(const LookKey& key)
{
    // Normal, pressed, under the pointer, focused, each after one or two caption colours: about
    // ten looks in all; past that the one shown longest ago goes.
    constexpr size_t kMostLooks = 12;
    // showKeptLook moves each reused look to the back, so the front one is the least recently
    // shown and is the one dropped.
    if (m_keptLooks.size() >= kMostLooks)
        m_keptLooks.erase(m_keptLooks.begin());
    // The colour the drawing left on the surface is stored with the image, so that showing this
    // look later restores it too.
    m_keptLooks.push_back({key, m_surface, m_surfaceTextColor});
}

void XPButton::drawLook(int state)
{
    // Under the pointer every colour derives from BackOver for the length of the drawing.
    const bool hover = m_hover;
    // BackColor is swapped for BackOver and the palette is recomputed, then both are restored, so
    // the lit colours never outlive this drawing.
    const OleColor backColor = m_backColor;
    if (hover) {
        m_backColor = m_backOver;
        CalculaCores();
    }
    DeviceContext dc(&m_surface);
    dc.fillRect(0, 0, m_clientWidth, m_clientHeight, m_palette.face);
    if (!m_enabled)
        drawDisabledLook();
    else if (state == 2)
        drawPressedLook();
    else if (state == 0)
        drawNormalLook();
    if (hover) {
        m_backColor = backColor;
        CalculaCores();
    }
}

void XPButton::drawCommonFrame()
{
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    DeviceContext dc(&m_surface);
    dc.frameRect(0, 0, w, h, kFrameColor);
    dc.setPixel(1, 1, kCornerColor);
    dc.setPixel(1, h - 2, kCornerColor);
    dc.setPixel(w - 2, 1, kCornerColor);
    dc.setPixel(w - 2, h - 2, kCornerColor);
}

void XPButton::drawNormalLook()
{
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    const quint32 light = m_palette.light;
    DeviceContext dc(&m_surface);
    // Rows darken from the light colour as shadeStep grows: with h = 20, row 10 is the light
    // colour adjusted by -12.
    for (int i = 1; i <= h; ++i)
        dc.line(0, i, w, i, AjustaCor(light, shadeStep(i, h)));
    // The caption is drawn before the frame, so frame pixels stay on top of any caption that
    // reaches the edges.
    DesenhaTexto(m_hover ? 1 : 0);
    drawCommonFrame();
    // The pointer border wins over the focus border, which needs ShowFocusRect and either focus or
    // the default-button flag.
    if (m_hover) {
        drawBorder(dc, w, h, kHoverBorder);
    } else if (m_showFocusRect && (m_hasFocus || m_displayAsDefault)) {
        drawBorder(dc, w, h, kFocusBorder);
    } else {
        // Plain bevel: darker bottom and right lines, lighter top lines and slightly darker left
        // ones.
        dc.line(2, h - 2, w - 2, h - 2, AjustaCor(light, -48));
        dc.line(1, h - 3, w - 2, h - 3, AjustaCor(light, -32));
        dc.line(w - 2, 2, w - 2, h - 2, AjustaCor(light, -36));
        dc.line(w - 3, 3, w - 3, h - 3, AjustaCor(light, -24));
        dc.line(2, 1, w - 2, 1, AjustaCor(light, 16));
        dc.line(1, 2, w - 2, 2, AjustaCor(light, 10));
        dc.line(1, 2, 1, h - 2, AjustaCor(light, -5));
        dc.line(2, 3, 2, h - 3, AjustaCor(light, -10));
    }
    DesenhaFigura(0);
}

void XPButton::drawPressedLook()
{
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    const quint32 base = AjustaCor(m_palette.light, -16);
    DeviceContext dc(&m_surface);
    for (int i = 1; i <= h; ++i)
        dc.line(0, h - i, w, h - i, AjustaCor(base, shadeStep(i, h)));
    DesenhaTexto(2);
    drawCommonFrame();
    // The bevel reverses the normal one, lighter at the bottom and right and darker at the top and
    // left, so the face looks sunken.
    dc.line(2, h - 2, w - 2, h - 2, AjustaCor(base, 16));
    dc.line(1, h - 3, w - 2, h - 3, AjustaCor(base, 10));
    dc.line(w - 2, 2, w - 2, h - 2, AjustaCor(base, 5));
    dc.line(w - 3, 3, w - 3, h - 3, m_palette.light);
    dc.line(2, 1, w - 2, 1, AjustaCor(base, -32));
    dc.line(1, 2, w - 2, 2, AjustaCor(base, -24));
    dc.line(1, 2, 1, h - 2, AjustaCor(base, -32));
    dc.line(2, 2, 2, h - 2, AjustaCor(base, -22));
    DesenhaFigura(1);
}

void XPButton::drawDisabledLook()
{
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    const quint32 light = m_palette.light;
    DeviceContext dc(&m_surface);
    // A flat fill with no shade, no lit border and no text effect.
    dc.fillRect(0, 0, w, h, AjustaCor(light, -24));
    DesenhaTexto(5);
    dc.frameRect(0, 0, w, h, AjustaCor(light, -84));
    const quint32 corner = AjustaCor(light, -72);
    dc.setPixel(1, 1, corner);
    dc.setPixel(1, h - 2, corner);
    dc.setPixel(w - 2, 1, corner);
    dc.setPixel(w - 2, h - 2, corner);
    DesenhaFigura(2);
}

// ---- caption -------------------------------------------------------------------------------

void XPButton::DesenhaTexto(int state)
{
    // Kept so that DesenhaFigura can redraw the caption in the same state over a centred picture.
    m_lastTextState = state;
    switch (state) {
    case 0:
        DesenhaEfeitoTexto(m_textArea);
        // Set after the effect, whose copies also write m_surfaceTextColor, so the plain caption
        // colour is the one left.
        m_surfaceTextColor = m_palette.text;
        break;
    case 1:
        DesenhaEfeitoTexto(m_textArea);
        m_surfaceTextColor = m_palette.textOver;
        break;
    case 2:
        // Pressed: the caption keeps the colour of the look the button was in before.
        drawCaption(m_pressedTextArea, m_surfaceTextColor);
        return;
    case 5:
        // A disabled caption gets no effect and a colour 104 steps darker than the light colour.
        m_surfaceTextColor = AjustaCor(m_palette.light, -104);
        break;
    default:
        break;
    }
    drawCaption(m_textArea, m_surfaceTextColor);
}

void XPButton::DesenhaEfeitoTexto(const Area& area)
{
    if (m_specialEffect <= 0)
        return;
    const quint32 light = m_palette.light;
    // Effect 2 draws a lighter copy down-right and a darker copy up-left, and effect 1 the
    // reverse; any other positive value draws only the darker copy down-right, as a shadow.
    m_surfaceTextColor = m_specialEffect == 2 ? AjustaCor(light, 40) : AjustaCor(light, -40);
    drawCaption(area.moved(1, 1), m_surfaceTextColor);
    if (m_specialEffect == 1 || m_specialEffect == 2) {
        m_surfaceTextColor = m_specialEffect == 2 ? AjustaCor(light, -40) : AjustaCor(light, 40);
        drawCaption(area.moved(-1, -1), m_surfaceTextColor);
    }
}

void XPButton::drawCaption(const Area& area, quint32 color)
{
    const QRect box(area.left, area.top, area.right - area.left, area.bottom - area.top);
    if (m_caption.isEmpty() || m_surface.isNull() || box.width() <= 0 || box.height() <= 0)
        return;
    // On a screen scaled up the surface has the screen's pixels, and so has the caption.
    QPainter painter(&m_surface);
    painter.setFont(m_font);
    painter.setPen(QColor::fromRgb(toQRgb(color)));
    painter.setClipRect(box);
    // With TextShowMnemonic the character after an & is underlined and the & itself is not shown.
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     m_caption);
}

// ---- picture -------------------------------------------------------------------------------

void XPButton::DesenhaFigura(int state)
{
    // Only PictureNormal is drawn here; without it nothing is drawn, and the caption is not
    // redrawn either.
    if (m_pictureNormal.isNull())
        return;
    const int x = m_pictureX;
    const int y = m_pictureY;
    // Under the pointer the picture is drawn twice: a shadow-coloured copy one pixel down-right,
    // then the picture itself one pixel up-left.
    if (state == 0 && m_hover) {
        // Lifted up and left over its own shadow.
        DesenhaEfeitoFigura(-1);
        DesenhaFiguraMascara(x + 1, y + 1, m_palette.shadow, false, false);
        DesenhaFiguraMascara(x - 1, y - 1, kNoColor, false, false);
    } else if (state == 0) {
        DesenhaEfeitoFigura(0);
        // At rest the picture is faded into the face, two thirds picture to one third face.
        DesenhaFiguraMascara(x, y, kNoColor, false, true);
    } else if (state == 1) {
        DesenhaEfeitoFigura(1);
        DesenhaFiguraMascara(x + 1, y + 1, kNoColor, false, false);
    } else if (state == 2) {
        DesenhaFiguraMascara(x + 1, y + 1, kNoColor, true, false);
    }
    if (layoutPosition() == 4)
        DesenhaTexto(m_lastTextState); // the caption stands over a centred picture
}

void XPButton::DesenhaEfeitoFigura(int offset)
{
    if (m_specialEffect <= 0)
        return;
    const quint32 light = m_palette.light;
    // The offset moves both effect copies with the picture; with -1, the first copy lands on the
    // picture's own place.
    DesenhaFiguraMascara(m_pictureX + 1 + offset, m_pictureY + 1 + offset,
                         m_specialEffect == 2 ? AjustaCor(light, 40) : AjustaCor(light, -40), false, false);
    if (m_specialEffect == 1 || m_specialEffect == 2)
        DesenhaFiguraMascara(m_pictureX - 1 + offset, m_pictureY - 1 + offset,
                             m_specialEffect == 2 ? AjustaCor(light, -40) : AjustaCor(light, 40), false,
                             false);
}

void XPButton::DesenhaFiguraMascara(int x, int y, quint32 solid, bool grey, bool faded)
{
    const int w = m_pictureWidth;
    const int h = m_pictureHeight;
    if (w == 0 || h == 0 || m_pictureNormal.isNull() || m_surface.isNull())
        return;
    // Transparent parts of the picture (an icon's) take the mask colour first.
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(toQRgb(m_palette.mask));
    {
        QPainter painter(&picture);
        painter.drawImage(QRect(0, 0, w, h), m_pictureNormal);
    }
    DeviceContext dc(&m_surface);
    for (int row = 0; row < h; ++row) {
        const int ty = y + row;
        // Pixels that fall outside the surface are skipped one by one, so a picture larger than
        // the button is cut rather than refused.
        if (ty < 0 || ty >= dc.height())
            continue;
        for (int column = 0; column < w; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= dc.width())
                continue;
            const quint32 source = fromQRgb(picture.pixel(column, row));
            // With UseMaskColor, pixels equal to the mask colour are left out and the face shows
            // through.
            if (m_useMaskColor && source == m_palette.mask)
                continue;
            const int red = static_cast<int>(source & 0xFF);
            const int green = static_cast<int>((source >> 8) & 0xFF);
            const int blue = static_cast<int>((source >> 16) & 0xFF);
            quint32 result = source;
            if (solid != kNoColor) {
                result = solid;
            } else if (grey) {
                // The red term is rounded on its own before the sum is rounded, halves to even:
                // red 5 with green and blue 0 gives 1.5, which rounds to 2.
                const long long value =
                    roundHalfEven(static_cast<double>(roundHalfEven(0.3 * red)) + 0.59 * green + 0.11 * blue);
                const auto g = static_cast<quint32>(std::clamp<long long>(value, 0, 255));
                result = g | (g << 8) | (g << 16);
            } else if (faded) {
                const quint32 target = dc.pixel(tx, ty);
                // Each channel is a third of the surface plus two thirds of the picture,
                // truncated: a surface of 255 and a picture of 0 give 85.
                const auto fade = [](quint32 t, int p) { return (static_cast<int>(t & 0xFF) + 2 * p) / 3; };
                result = static_cast<quint32>(fade(target, red)) |
                         (static_cast<quint32>(fade(target >> 8, green)) << 8) |
                         (static_cast<quint32>(fade(target >> 16, blue)) << 16);
            }
            dc.setPixel(tx, ty, result);
        }
    }
}

void XPButton::MedeFigura()
{
    m_pictureWidth = m_pictureNormal.isNull() ? 0 : m_pictureNormal.width();
    m_pictureHeight = m_pictureNormal.isNull() ? 0 : m_pictureNormal.height();
}

// ---- layout --------------------------------------------------------------------------------

int XPButton::layoutPosition() const
{
    // Positions outside 0..4 are laid out as the default, picture left of the caption.
    return m_picturePosition >= 0 && m_picturePosition <= 4 ? m_picturePosition : 0;
}

void XPButton::CalculaAreaTexto()
{
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    const int pw = m_pictureWidth;
    const int ph = m_pictureHeight;
    const int position = layoutPosition();
    Area area;
    switch (position) {
    case 0:
        // This first area reserves the picture's room on its side and keeps the right edge 8
        // pixels in; it only bounds the width the caption may wrap to.
        area = {pw + 1, 1, w - 8, h - 2};
        break;
    case 1:
        area = {1, 1, w - 8 - pw, h - 2};
        break;
    case 2:
        area = {1, ph + 1, w - 8, h - 2};
        break;
    case 3:
        area = {1, 1, w - 8, h - 2 - ph};
        break;
    default:
        area = {1, 1, w - 8, h - 2};
        break;
    }
    // The measured size replaces the right and bottom edges, so the area hugs the caption before
    // it is centred.
    const QSize size = m_measurer->measure(m_caption, m_font, area.right - area.left);
    area.right = area.left + size.width();
    area.bottom = area.top + size.height();
    // Halves truncated toward zero, as integer division does.
    int dx = (w - area.right) / 2;
    int dy = (h - area.bottom) / 2;
    // Example: w = 100 and a caption 40 wide give right 41 and dx = 29; with the picture right and
    // pw = 16, dx = (59 - 20) / 2 = 19, so the text runs from 20 to 60 and the picture stands at
    // 64.
    if (position == 1)
        dx = ((w - area.right) - pw - 4) / 2;
    else if (position == 3)
        dy = ((h - area.bottom) - ph - 4) / 2;
    m_textArea = area.moved(dx, dy);
    m_pressedTextArea = m_textArea.moved(1, 1);
    // The picture is placed after the caption because its position is taken from the caption's
    // edges.
    PosicionaFigura();
}

void XPButton::PosicionaFigura()
{
    if (m_pictureNormal.isNull() && m_pictureOver.isNull())
        return;
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    const int pw = m_pictureWidth;
    const int ph = m_pictureHeight;
    const int position = layoutPosition();
    // A blank caption, including an empty one, or position 4 centres the picture on the button.
    if (!isBlank(m_caption) && position != 4) {
        switch (position) {
        case 0:
            // Four pixels separate the picture from the caption when they sit side by side, and
            // two when it is above or below.
            m_pictureX = m_textArea.left - pw - 4;
            m_pictureY = (h - ph) / 2;
            return;
        case 1:
            m_pictureX = m_textArea.right + 4;
            m_pictureY = (h - ph) / 2;
            return;
        case 2:
            m_pictureX = (w - pw) / 2;
            m_pictureY = m_textArea.top - ph - 2;
            return;
        case 3:
            m_pictureX = (w - pw) / 2;
            m_pictureY = m_textArea.bottom + 2;
            return;
        default:
            break;
        }
    }
    m_pictureX = (w - pw) / 2;
    m_pictureY = (h - ph) / 2;
}

QRegion XPButton::CriaRegiao() const
{
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    if (w <= 0 || h <= 0)
        return {};
    QRegion region(0, 0, w, h);
    // Each corner loses two pixels on the edge row and one on the edge column just inside; with w
    // = 20 the top right loses (18,0), (19,0) and (19,1).
    region -= QRegion(0, 0, 2, 1);
    region -= QRegion(0, h - 1, 2, 1);
    region -= QRegion(w - 2, 0, 2, 1);
    region -= QRegion(w - 2, h - 1, 2, 1);
    region -= QRegion(0, 1, 1, 1);
    region -= QRegion(0, h - 2, 1, 1);
    region -= QRegion(w - 1, 1, 1, 1);
    region -= QRegion(w - 1, h - 2, 1, 1);
    return region;
}

QRect XPButton::textRect() const
{
    return {m_textArea.left, m_textArea.top, m_textArea.right - m_textArea.left,
            m_textArea.bottom - m_textArea.top};
}

QRect XPButton::pressedTextRect() const
{
    return {m_pressedTextArea.left, m_pressedTextArea.top, m_pressedTextArea.right - m_pressedTextArea.left,
            m_pressedTextArea.bottom - m_pressedTextArea.top};
}

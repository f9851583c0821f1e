#pragma once

#include <QWidget>

// The pages are laid out in twips, 15 to the pixel, as they were drawn.
namespace EditorGeometry
{

inline constexpr int kTwipsPerPixel = 15;

// Twips to pixels: whole-number division, truncated.
constexpr int px(int twips)
{
    return twips / kTwipsPerPixel;
}

// Puts widget at (left, top); without a size it keeps the size it wants.
inline void place(QWidget* widget, int left, int top, int width = 0, int height = 0)
{
    if (width > 0)
        widget->setGeometry(px(left), px(top), px(width), px(height > 0 ? height : 315));
    else {
        widget->adjustSize();
        widget->move(px(left), px(top));
    }
}

// The small face the pages were drawn with.
inline void setPageFont(QWidget& page)
{
    QFont font = page.font();
    font.setPixelSize(11);
    page.setFont(font);
}

} // namespace EditorGeometry

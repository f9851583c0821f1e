#pragma once

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

// How well texts read on screen: the contrast of the colours a widget actually drew, and a dark
// desktop's palette to draw them under.
namespace Contrast
{

inline double luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

inline double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a text reads where it is drawn: its background is the commonest colour of its place, its
// letters the colour that stands out from it most.
inline double readability(const QImage& picture, const QRect& place)
{
    std::map<QRgb, int> counts;
    const QRect inside = place & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    if (counts.empty())
        return 0;
    QRgb background = counts.begin()->first;
    for (const auto& [colour, count] : counts)
        if (count > counts[background])
            background = colour;
    double best = 1;
    for (const auto& entry : counts)
        best = std::max(best, contrast(entry.first, background));
    return best;
}

inline QImage pictureOf(QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage picture = widget->grab().toImage();
    return ratio == 1 ? picture : picture.scaled(widget->size());
}

// A dark desktop: light text on dark grey, as a dark theme sets the toolkit's palette.
inline QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor text(230, 230, 230);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, QColor(35, 35, 35));
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Light, QColor(80, 80, 80));
        dark.setColor(group, QPalette::Midlight, QColor(66, 66, 66));
        dark.setColor(group, QPalette::Mid, QColor(45, 45, 45));
        dark.setColor(group, QPalette::Dark, QColor(35, 35, 35));
        dark.setColor(group, QPalette::Shadow, QColor(20, 20, 20));
        dark.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return dark;
}

// Texts read from 4.5:1 on.
inline constexpr double kReadable = 4.5;

} // namespace Contrast

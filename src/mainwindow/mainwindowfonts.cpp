#include "mainwindow/mainwindowfonts.h"

#include <QFontMetrics>

QFont MainWindowFonts::tape()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9);
    font.setBold(true);
    return font;
}

QFont MainWindowFonts::display(int index)
{
    QFont font(index == 1 ? QStringLiteral("Arial") : QStringLiteral("Verdana"));
    font.setPointSizeF(index == 1 ? 8.25 : 9.75);
    font.setBold(index != 1);
    return font;
}

QFont MainWindowFonts::displayStandIn(int index)
{
    QFont font = display(index);
    font.setFamily(QStringLiteral("Tahoma"));
    return font;
}

QFont MainWindowFonts::keypad()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

std::vector<QFont> MainWindowFonts::preload()
{
    std::vector<QFont> fonts = {tape(), display(0), display(1), displayStandIn(0), keypad()};
    // The keys' captions (whole points, some bold) and the menus'.
    for (bool bold : {false, true}) {
        QFont key = keypad();
        key.setPointSize(8);
        key.setBold(bold);
        fonts.push_back(key);
    }
    for (const QFont& font : fonts)
        QFontMetrics(font).horizontalAdvance(QStringLiteral("0123456789,.+-=T"));
    return fonts;
}

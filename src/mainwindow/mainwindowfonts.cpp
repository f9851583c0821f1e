/*
 * Builds the main window's fonts through FontKind with fixed faces and sizes; preload creates each
 * of them and measures a sample so the faces are loaded before the window paints.
 */
#include "mainwindow/mainwindowfonts.h"
#include "platform/fontkind.h"

#include <QFontMetrics>

QFont MainWindowFonts::tape()
{
    QFont font = FontKind::font(QStringLiteral("Courier New"));
    font.setPointSizeF(9);
    font.setBold(true);
    return font;
}

QFont MainWindowFonts::display(int index)
{
    // Index 1 gives regular 8.25-point Arial; any other index gives bold 9.75-point Verdana.
    QFont font = FontKind::font(index == 1 ? QStringLiteral("Arial") : QStringLiteral("Verdana"));
    font.setPointSizeF(index == 1 ? 8.25 : 9.75);
    font.setBold(index != 1);
    return font;
}

QFont MainWindowFonts::displayStandIn(int index)
{
    QFont font = display(index);
    FontKind::apply(font, QStringLiteral("Tahoma"));
    return font;
}

QFont MainWindowFonts::keypad()
{
    QFont font = FontKind::font(QStringLiteral("Tahoma"), 8.25);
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
    // Measuring digits and signs makes each face load now; the width itself is discarded.
    for (const QFont& font : fonts)
        QFontMetrics(font).horizontalAdvance(QStringLiteral("0123456789,.+-=T"));
    return fonts;
}

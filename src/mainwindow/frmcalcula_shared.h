#pragma once

// What the units of the main window (frmcalcula*.cpp) share: its fixed colours, how much of a
// long tape the box holds, the items not yet offered, and the desktop's button colours the
// schemes start from.
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace FrmCalculaShared
{

inline const QColor kBlue(0, 0, 255);
inline const QColor kRed(255, 0, 0);
inline const QColor kWhite(255, 255, 255);

// A long tape comes into the box from its end: about this many characters at once (a few
// screens), and as many more each time the user reaches the top of what the box holds. A box
// holding a whole year's tape would cost the start a tenth of a second and 20 MB for lines
// nobody looks at.
inline constexpr qsizetype kShownTail = 16 * 1024;
inline constexpr qsizetype kShownLines = 400;
inline constexpr qsizetype kShownStep = 64 * 1024;

// Menu items whose work comes with later parts of the program: shown and captioned, but not
// offered until they do something. None at present.
inline const QStringList& itemsNotYetOffered()
{
    static const QStringList names;
    return names;
}

inline QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

inline QColor buttonText()
{
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

inline void setForeground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

inline void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace FrmCalculaShared

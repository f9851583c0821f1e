#pragma once

#include <QLabel>
#include <QString>

// The tool windows are laid out in twips, 15 to the pixel, as their forms were drawn; their
// controls are named like the members of a control array, "name(index)".
namespace TwipsLayout
{

inline int px(int twips)
{
    return twips / 15;
}

inline QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A label at (left, top) in twips, as wide as its caption.
inline QLabel* label(const QString& name, const QString& caption, int left, int top, QWidget* parent)
{
    auto* shown = new QLabel(caption, parent);
    shown->setObjectName(name);
    shown->move(px(left), px(top));
    shown->adjustSize();
    return shown;
}

} // namespace TwipsLayout

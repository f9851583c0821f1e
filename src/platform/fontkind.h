#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The windows were laid out for fonts of Windows by name (Tahoma, Verdana, Arial, Courier New).
// Those names mean nothing to a Linux desktop, whose own choice for them differs from machine to
// machine and is often a wider face that cuts texts. FontKind turns such a name into the font of
// the same kind (sans, serif, monospace) that Debian ships with the widths the layout needs, and
// falls back to the desktop's font of that kind where that one is missing.
class FontKind
{
public:
    enum class Kind { Sans, Serif, Monospace };

    // The kind of a Windows font name; an unknown name counts as sans.
    static Kind kindOf(const QString& windowsName);
    // The families to ask for, best first, ending with the desktop's generic family of the kind.
    static QStringList families(const QString& windowsName);
    // A font of the kind and widths of windowsName, at points (unchanged when 0 or less).
    static QFont font(const QString& windowsName, qreal points = 0);
    // Gives font the family of windowsName, keeping its size, weight and style.
    static void apply(QFont& font, const QString& windowsName);
    // Every face the windows may ask for, by the family the font database lists it under (the
    // condensed cut of DejaVu Sans is a family of its own there, "DejaVu Sans Condensed").
    static QStringList faceFamilies();
};

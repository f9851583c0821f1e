/*
 * Maps a Windows font name to a Debian face of matching widths by looking it up in one fixed
 * table, and falls back to sans for a name the table lacks. The table row supplies the family, the
 * kind and the stretch. apply combines all three on a QFont, and font builds on apply.
 * faceFamilies lists the table's faces under the names the font database uses.
 */
#include "platform/fontkind.h"

namespace
{

struct Match {
    const char* windowsName;
    FontKind::Kind kind;
    const char* family;     // the Debian face with matching widths
    QFont::Stretch stretch; // how that face is narrowed to the widths
};

// Tahoma is a narrowed Verdana, as DejaVu Sans Condensed (fonts-dejavu-extra) is a narrowed
// DejaVu Sans, which keeps Verdana's widths; Liberation (fonts-liberation2) has the widths of
// Arial, Times New Roman and Courier New glyph for glyph.
constexpr Match kMatches[] = {
    {"tahoma", FontKind::Kind::Sans, "DejaVu Sans", QFont::SemiCondensed},
    {"ms sans serif", FontKind::Kind::Sans, "DejaVu Sans", QFont::SemiCondensed},
    {"microsoft sans serif", FontKind::Kind::Sans, "DejaVu Sans", QFont::SemiCondensed},
    {"verdana", FontKind::Kind::Sans, "DejaVu Sans", QFont::Unstretched},
    {"arial", FontKind::Kind::Sans, "Liberation Sans", QFont::Unstretched},
    {"helvetica", FontKind::Kind::Sans, "Liberation Sans", QFont::Unstretched},
    {"times new roman", FontKind::Kind::Serif, "Liberation Serif", QFont::Unstretched},
    {"times", FontKind::Kind::Serif, "Liberation Serif", QFont::Unstretched},
    {"courier new", FontKind::Kind::Monospace, "Liberation Mono", QFont::Unstretched},
    {"courier", FontKind::Kind::Monospace, "Liberation Mono", QFont::Unstretched},
    {"lucida console", FontKind::Kind::Monospace, "Liberation Mono", QFont::Unstretched},
};

// Exact match after trimming and lower-casing: " Tahoma " and "TAHOMA" find the first row, but
// "Tahoma Bold" finds none.
const Match* matchOf(const QString& windowsName)
{
    const QString name = windowsName.trimmed().toLower();
    for (const Match& match : kMatches) {
        if (name == QLatin1String(match.windowsName))
            return &match;
    }
    return nullptr;
}

QString genericFamily(FontKind::Kind kind)
{
    switch (kind) {
    case FontKind::Kind::Serif:
        return QStringLiteral("serif");
    case FontKind::Kind::Monospace:
        return QStringLiteral("monospace");
    case FontKind::Kind::Sans:
        break;
    }
    return QStringLiteral("sans-serif");
}

QFont::StyleHint hintOf(FontKind::Kind kind)
{
    switch (kind) {
    case FontKind::Kind::Serif:
        return QFont::Serif;
    case FontKind::Kind::Monospace:
        return QFont::Monospace;
    case FontKind::Kind::Sans:
        break;
    }
    return QFont::SansSerif;
}

} // namespace

FontKind::Kind FontKind::kindOf(const QString& windowsName)
{
    const Match* match = matchOf(windowsName);
    return match ? match->kind : Kind::Sans;
}

QStringList FontKind::families(const QString& windowsName)
{
    const Match* match = matchOf(windowsName);
    // An unknown name is still asked for first, so a face the desktop has under that name is used,
    // with sans-serif behind it.
    if (!match)
        return {windowsName, genericFamily(Kind::Sans)};
    return {QString::fromLatin1(match->family), genericFamily(match->kind)};
}

void FontKind::apply(QFont& font, const QString& windowsName)
{
    const Match* match = matchOf(windowsName);
    const QStringList wanted = families(windowsName);
    font.setFamilies(wanted);
    font.setStyleHint(hintOf(kindOf(windowsName)));
    // An unknown name resets the stretch to Unstretched, so a font passed in again loses an
    // earlier narrowing.
    font.setStretch(match ? match->stretch : QFont::Unstretched);
    if (kindOf(windowsName) == Kind::Monospace)
        font.setFixedPitch(true);
}

QFont FontKind::font(const QString& windowsName, qreal points)
{
    QFont made;
    apply(made, windowsName);
    // With a size of 0 or less, the new QFont keeps its default size.
    if (points > 0)
        made.setPointSizeF(points);
    return made;
}

QStringList FontKind::faceFamilies()
{
    QStringList faces;
    for (const Match& match : kMatches) {
        QString family = QString::fromLatin1(match.family);
        // Stretch values below Unstretched are the narrowed rows; DejaVu Sans at SemiCondensed is
        // listed as "DejaVu Sans Condensed".
        if (match.stretch < QFont::Unstretched)
            family += QLatin1String(" Condensed");
        // Several rows share a face, so the eleven rows give five families, each listed once in
        // the table's order.
        if (!faces.contains(family))
            faces << family;
    }
    return faces;
}

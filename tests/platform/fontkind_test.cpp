#include "platform/fontkind.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace
{

// The windows' fonts resolve to the same Debian faces on every machine, of the kind and widths
// the windows were laid out for, whatever the desktop's own choice for the Windows names.
TEST(FontKind, WindowsNamesResolveToTheDebianFaceOfTheirKind)
{
    struct Case {
        const char* windowsName;
        const char* family;
        bool fixedPitch;
    };
    const std::vector<Case> cases = {
        {"Tahoma", "DejaVu Sans", false},        {"Verdana", "DejaVu Sans", false},
        {"Arial", "Liberation Sans", false},     {"Courier New", "Liberation Mono", true},
        {"Courier", "Liberation Mono", true},    {"Times New Roman", "Liberation Serif", false},
        {"MS Sans Serif", "DejaVu Sans", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowsName);
        const QFontInfo shown(FontKind::font(QString::fromLatin1(c.windowsName), 9));
        EXPECT_EQ(shown.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(shown.fixedPitch(), c.fixedPitch);
    }
}

// Tahoma is a narrowed Verdana: the text the windows were laid out for in Tahoma takes less room
// than in Verdana, as it did where they were drawn.
TEST(FontKind, TahomaIsNarrowerThanVerdana)
{
    const QString text = QStringLiteral("Calcular Data Final");
    const qreal tahoma =
        QFontMetricsF(FontKind::font(QStringLiteral("Tahoma"), 8.25)).horizontalAdvance(text);
    const qreal verdana =
        QFontMetricsF(FontKind::font(QStringLiteral("Verdana"), 8.25)).horizontalAdvance(text);
    EXPECT_LT(tahoma, verdana * 0.95);
}

TEST(FontKind, AnUnknownNameIsAskedForFirstThenTheDesktopsSans)
{
    EXPECT_EQ(FontKind::families(QStringLiteral("Wingdings")),
              (QStringList{QStringLiteral("Wingdings"), QStringLiteral("sans-serif")}));
    EXPECT_EQ(FontKind::kindOf(QStringLiteral("courier new")), FontKind::Kind::Monospace);
}

} // namespace

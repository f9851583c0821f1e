#include "platform/fontkind.h"
#include "support/layoutfonts.h"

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

// The check the texts' fit starts with: every face the windows ask for, the condensed cut
// among them, has its package; a machine without one gets a failure naming each missing face and
// its package, never a fit measured in the desktop's wider fonts.
TEST(LayoutFonts, AMissingFaceFailsTheFitNamingItsPackage)
{
    const QStringList faces = FontKind::faceFamilies();
    for (const char* family : {"DejaVu Sans", "DejaVu Sans Condensed", "Liberation Sans", "Liberation Mono"})
        EXPECT_TRUE(faces.contains(QLatin1String(family))) << family;
    for (const QString& face : faces)
        EXPECT_NE(LayoutFonts::packageOf(face), "no package known") << face.toStdString();

    struct Case {
        const char* name;
        QStringList missing;
        std::vector<const char*> named;    // in the failure
        std::vector<const char*> notNamed; // packages whose faces are there
    };
    const std::vector<Case> cases = {
        {"all there", {}, {}, {"fonts-"}},
        {"no condensed cut: only plain DejaVu Sans",
         {"DejaVu Sans Condensed"},
         {"DejaVu Sans Condensed", "fonts-dejavu-extra"},
         {"fonts-dejavu-core", "fonts-liberation2"}},
        {"no Liberation",
         {"Liberation Sans", "Liberation Serif", "Liberation Mono"},
         {"Liberation Sans", "Liberation Mono", "fonts-liberation2"},
         {"fonts-dejavu"}},
        {"nothing", faces, {"fonts-dejavu-core", "fonts-dejavu-extra", "fonts-liberation2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::AssertionResult present =
            LayoutFonts::present([&c](const QString& family) { return !c.missing.contains(family); });
        EXPECT_EQ(bool(present), c.missing.isEmpty());
        const std::string said = present.message();
        for (const char* text : c.named)
            EXPECT_NE(said.find(text), std::string::npos) << text << " not in: " << said;
        for (const char* text : c.notNamed)
            EXPECT_EQ(said.find(text), std::string::npos) << text << " in: " << said;
    }
    // This machine builds the package and so has them all.
    EXPECT_TRUE(LayoutFonts::present());
}

} // namespace

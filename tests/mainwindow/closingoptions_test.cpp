/*
 * Checks that ClosingOptions::save writes the options held by an Options object into the Configura
 * section, with a language number and, when a window shape is given, its place and size. The
 * helper reads a key back and yields "<missing>" for one never written, so the test can tell an
 * unwritten key from an empty one.
 */
#include "mainwindow/closingoptions.h"
#include "platform/options.h"
#include "platform/settingsstore.h"
#include "support/printers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QString stored(const SettingsStore& settings, const char* name)
{
    return settings.GetSetting(QStringLiteral("Configura"), QString::fromLatin1(name),
                               QStringLiteral("<missing>"));
}

// The options kept until the close reach the settings only then; the window's place only when
// it is not minimized.
TEST(ClosingOptions, KeptOptionsAreWrittenAtTheCloseAndThePlaceOnlyWhenNotMinimized)
{
    struct Case {
        const char* name;
        std::optional<ClosingOptions::Shape> shape;
        const char* top;
        const char* letrona;
    };
    // The shown case gives left 3000, top 1200, height 6200 and a flag read back as Letrona True;
    // the minimized case has no shape, so CalcTop and Letrona stay missing.
    const std::vector<Case> cases = {
        {"shown", ClosingOptions::Shape{3000, 1200, 6200, true}, "1200", "True"},
        {"minimized", std::nullopt, "<missing>", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("QVL.ini")));
        Options options(settings);
        options.load();
        options.setFlag(Options::Key::Backup, false);
        options.setFlag(Options::Key::Oculte, true);
        ASSERT_EQ(stored(settings, "Backup"), QStringLiteral("<missing>")) << "kept until the close";

        ClosingOptions::save(options, 3, c.shape);

        EXPECT_EQ(stored(settings, "Backup"), QStringLiteral("False"));
        EXPECT_EQ(stored(settings, "Oculte"), QStringLiteral("True"));
        // CalcEnter is never set here, yet save writes it as False.
        EXPECT_EQ(stored(settings, "CalcEnter"), QStringLiteral("False"));
        EXPECT_EQ(stored(settings, "Idiomas2"), QStringLiteral("3"));
        EXPECT_EQ(stored(settings, "CalcTop"), QString::fromLatin1(c.top));
        EXPECT_EQ(stored(settings, "Letrona"), QString::fromLatin1(c.letrona));
        if (c.shape) {
            EXPECT_EQ(stored(settings, "CalcLeft2"), QStringLiteral("3000"));
            EXPECT_EQ(stored(settings, "CalcHeight"), QStringLiteral("6200"));
        }
    }
}

} // namespace

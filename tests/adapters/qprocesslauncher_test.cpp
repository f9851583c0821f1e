/*
 * Tests QProcessLauncher: looking up programs, starting one with an argument list, and naming its
 * own executable. The first test starts touch with file names full of shell syntax and checks that
 * each name becomes exactly one file. The second checks lookups of a present and an absent
 * program, and that start reports failure for an empty or missing program.
 */
#include "adapters/qprocesslauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Each argument reaches the program as it is: no shell reads it, so quotes, semicolons and
// dollar signs are only characters of a file name here.
TEST(QProcessLauncher, PassesEachArgumentAsItIsWithoutAShell)
{
    QTemporaryDir dir;
    QProcessLauncher launcher;
    const QString touch = launcher.findProgram(QStringLiteral("touch"));
    ASSERT_FALSE(touch.isEmpty()) << "touch is not installed";
    const QStringList names = {
        QStringLiteral("two words.txt"),
        QStringLiteral("a; touch injected"),
        QStringLiteral("$(touch injected)"),
        QStringLiteral("'quoted' \"twice\""),
    };
    QStringList paths;
    for (const QString& name : names)
        paths << dir.filePath(name);

    // The files appear on their own schedule, so each one is polled below for up to 10 seconds.
    ASSERT_TRUE(launcher.start(touch, paths));

    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, 10000));
    }
    // Exactly four files means no name was split or expanded into more.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), names.size()) << "something else was created";
    // "injected" is looked for relative to the working directory, where an embedded touch run by a
    // shell would have made it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("injected")));
}

TEST(QProcessLauncher, FindsOnlyInstalledProgramsAndSaysWhenOneDoesNotStart)
{
    QProcessLauncher launcher;
    EXPECT_FALSE(launcher.findProgram(QStringLiteral("sh")).isEmpty());
    EXPECT_TRUE(launcher.findProgram(QStringLiteral("quorvela-no-such-calculator")).isEmpty());
    // Both an empty program and a path that does not exist must return false.
    EXPECT_FALSE(launcher.start(QString(), {}));
    EXPECT_FALSE(launcher.start(QStringLiteral("/nonexistent/quorvela-no-such-calculator"), {}));
    EXPECT_TRUE(QFile::exists(launcher.ownProgram()));
}

} // namespace

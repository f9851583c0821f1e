/*
 * Checks that StartupCommand::parse sets its six flags from one command line, and that
 * fromArguments joins separate arguments into such a line before parsing it.
 */
#include "shell/startupcommand.h"

#include <gtest/gtest.h>

namespace
{

TEST(StartupCommand, WordsAreExactAndCaseSensitive)
{
    struct Case {
        const char* line;
        bool systray, fechar, atualiza, outra, tempo, debugar;
    };
    // "systray", "fechar", "atualiza" and "debugar" count only as the whole line, in lower case
    // and with no space before or after, so "debugar " sets nothing. "outra" and "tempo" are also
    // found with other text beside them. "Outra tempo" still sets tempo, because the capital O
    // keeps outra from matching.
    const std::vector<Case> cases = {
        {"", false, false, false, false, false, false},
        {"systray", true, false, false, false, false, false},
        {"SYSTRAY", false, false, false, false, false, false},
        {"systray now", false, false, false, false, false, false},
        {" systray", false, false, false, false, false, false},
        {"fechar", false, true, false, false, false, false},
        {"atualiza", false, false, true, false, false, false},
        {"outra", false, false, false, true, false, false},
        {"outra tempo", false, false, false, true, true, false},
        {"outratempo", false, false, false, true, true, false},
        {"Outra tempo", false, false, false, false, true, false},
        {"tempo", false, false, false, false, true, false},
        {"debugar", false, false, false, false, false, true},
        {"debugar ", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto parsed = StartupCommand::parse(QString::fromLatin1(c.line));
        EXPECT_EQ(parsed.systray, c.systray);
        EXPECT_EQ(parsed.fechar, c.fechar);
        EXPECT_EQ(parsed.atualiza, c.atualiza);
        EXPECT_EQ(parsed.outra, c.outra);
        EXPECT_EQ(parsed.tempo, c.tempo);
        EXPECT_EQ(parsed.debugar, c.debugar);
    }
}

TEST(StartupCommand, ArgumentsAreJoinedLikeTheOldCommandLine)
{
    // The arguments are joined with a space, so {"systray", "now"} becomes "systray now". That is
    // not the bare word, and systray stays false.
    EXPECT_TRUE(StartupCommand::fromArguments({"outra", "tempo"}).tempo);
    EXPECT_FALSE(StartupCommand::fromArguments({"systray", "now"}).systray);
    EXPECT_TRUE(StartupCommand::fromArguments({"systray"}).systray);
}

} // namespace

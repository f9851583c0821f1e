/*
 * Checks FileFilter::toNameFilters, which turns filter text made of description and pattern pairs,
 * separated by '|' or ':', into Qt name filters of the form "Description (p1 p2)". It also checks
 * FileFilter::patterns, which splits a pattern list.
 */
#include "platform/filefilter.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{

TEST(FileFilter, PairsBecomeQtNameFilters)
{
    struct Case {
        const char* name;
        QString filter;
        QStringList expected;
    };
    // The cases show these rules: "*.*" becomes "*"; a parenthesised description is replaced when
    // it names the same patterns ignoring case, keeping the pattern part's case, but has the
    // patterns appended otherwise; a colon in a description starts its pattern; an empty part
    // stops the list; a description with no pattern is dropped; a blank description is replaced by
    // the patterns.
    const std::vector<Case> cases = {
        {"image page list",
         "Icon Files (*.ICO)|*.ICO|Cursor Files (*.CUR;*.ANI)|*.CUR;*.ANI;",
         {"Icon Files (*.ICO)", "Cursor Files (*.CUR *.ANI)"}},
        {"description without patterns", "Text Files|*.txt", {"Text Files (*.txt)"}},
        {"every file", "Text (*.txt)|*.txt|All Files (*.*)|*.*", {"Text (*.txt)", "All Files (*)"}},
        {"colon separates", "Registry Files:*.reg", {"Registry Files (*.reg)"}},
        {"colon inside a description splits it", "Time: 10|*.txt", {"Time (10)"}},
        {"several patterns", "Pictures|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"description naming other patterns", "Images (*.png)|*.bmp", {"Images (*.png) (*.bmp)"}},
        {"pattern case differs", "Icons (*.ico)|*.ICO", {"Icons (*.ICO)"}},
        {"empty part ends the list", "A|*.a||B|*.b", {"A (*.a)"}},
        {"trailing separator", "Text|*.txt|", {"Text (*.txt)"}},
        {"description without its pattern", "Only a description", {}},
        {"empty filter", "", {}},
        {"blank description", " |*.txt", {"*.txt (*.txt)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileFilter::toNameFilters(c.filter), c.expected);
    }
}

TEST(FileFilter, Patterns_SplitAtSemicolonsAndBlanks)
{
    EXPECT_EQ(FileFilter::patterns("*.CUR;*.ANI;"), (QStringList{"*.CUR", "*.ANI"}));
    // Blanks and semicolons both separate patterns, runs of them give no empty entries, and "*.*"
    // becomes "*" here too.
    EXPECT_EQ(FileFilter::patterns(" *.a  *.b ;; *.*"), (QStringList{"*.a", "*.b", "*"}));
    EXPECT_TRUE(FileFilter::patterns(" ; ").isEmpty());
}

} // namespace

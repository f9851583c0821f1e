/*
 * Checks the conversion of README-style Markdown into the HTML of the installed manual. The first
 * test runs ManualPage::bodyFromMarkdown over a table of small inputs, each with the exact HTML
 * expected. The second checks that ManualPage::html wraps several texts in one whole page, with
 * its language, character set and escaped title.
 */
#include "manualpage.h"

#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{

TEST(ManualPage, ReadmeMarkdown_BecomesHeadingsParagraphsListsAndCode)
{
    struct Case {
        const char* name;
        QString markdown;
        QString html;
    };
    // In the code block case, each four-space indented line loses its indent and joins one pre
    // element, and the blank line between the two commands stays: "    make run\n\n    make test"
    // becomes "<pre>make run\n\nmake test</pre>".
    const std::vector<Case> cases = {
        {"headings", "# Quorvela\n\n## What it does not do\n",
         "<h1>Quorvela</h1>\n<h2>What it does not do</h2>\n"},
        {"paragraph lines join", "Every step is\na line.\n\nNext one.\n",
         "<p>Every step is a line.</p>\n<p>Next one.</p>\n"},
        {"list with continuation lines", "- one\n  more\n- two\n\nafter\n",
         "<ul>\n<li>one more</li>\n<li>two</li>\n</ul>\n<p>after</p>\n"},
        {"code block keeps its lines and blank lines", "Run:\n\n    make run\n\n    make test\n\nDone.\n",
         "<p>Run:</p>\n<pre>make run\n\nmake test</pre>\n<p>Done.</p>\n"},
        {"code spans", "The `quorvela` program, `a<b>`.\n",
         "<p>The <code>quorvela</code> program, <code>a&lt;b&gt;</code>.</p>\n"},
        {"an unmatched backquote stays", "one ` alone\n", "<p>one ` alone</p>\n"},
        {"markup in the text is escaped", "- <script>&\"x\"\n\n    <b>\n",
         "<ul>\n<li>&lt;script&gt;&amp;&quot;x&quot;</li>\n</ul>\n<pre>&lt;b&gt;</pre>\n"},
        {"carriage returns", "# T\r\n\r\ntext\r\n", "<h1>T</h1>\n<p>text</p>\n"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's name, so a mismatch shows which input produced it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ManualPage::bodyFromMarkdown(c.markdown), c.html);
    }
}

TEST(ManualPage, WholePage_NamesItsLanguageAndTitleAndJoinsTheTexts)
{
    // The title holds & and <, so it must come out escaped; the two texts are converted in order
    // and follow each other directly, so the h2 is followed only by the closing body and html
    // tags.
    const QString page = ManualPage::html("pt", "Quorvela & <co>", {"# Um\n", "## Dois\n"});
    EXPECT_TRUE(page.startsWith("<!DOCTYPE html>\n<html lang=\"pt\">")) << page.toStdString();
    EXPECT_TRUE(page.contains("<meta charset=\"utf-8\">")) << page.toStdString();
    EXPECT_TRUE(page.contains("<title>Quorvela &amp; &lt;co&gt;</title>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<h1>Um</h1>\n<h2>Dois</h2>\n</body>\n</html>\n")) << page.toStdString();
}

} // namespace

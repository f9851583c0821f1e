/*
 * Tests how ShellOpen turns a target string into a URL for its opener and what result it reports
 * back. Each test builds an empty file in a temporary folder when it needs one. It calls
 * AbrirDocumento with a callback and inspects two things: the int that the callback receives, and
 * the URLs recorded by a FakeUrlOpener whose success the test can switch. Web and mail addresses,
 * existing files (absolute, relative or given as file URLs) and every refusal are covered,
 * including an opener that fails after first reporting success.
 */
#include "platform/shellopen.h"
#include "platform/urlopener.h"
#include "support/fakes.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{

class ShellOpenTest : public testing::Test
{
protected:
    // Creates an empty file under the temporary folder and returns its full path; the QFile closes
    // when it goes out of scope, so the file exists on disk before the shell is asked to open it.
    QString makeFile(const QString& name)
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // The result the opener's answer comes to.
    int resultFor(const QString& target)
    {
        // Stays -1 if the callback never runs, so a shell that answers later than AbrirDocumento's
        // return shows up as a mismatch rather than as a stale value.
        int result = -1;
        m_shell.AbrirDocumento(target, [&result](int answered) { result = answered; });
        return result;
    }

    QTemporaryDir m_dir;
    // Declared before m_shell so that the opener is constructed first: m_shell is built from a
    // reference to it.
    FakeUrlOpener m_opener;
    ShellOpen m_shell{m_opener};
};

TEST_F(ShellOpenTest, AddressesAndExistingFiles_AreOpenedAsTheirUrls)
{
    // The blanks and the '#' matter: read as URL text, the '#' would start a fragment and cut the
    // path short.
    const QString backup = makeFile("calcula backup #1.txt");
    struct Case {
        const char* name;
        QString target;
        QUrl expected;
    };
    const std::vector<Case> cases = {
        {"web site", "https://quorvela.example/pt/", QUrl("https://quorvela.example/pt/")},
        {"plain http", "http://quorvela.example", QUrl("http://quorvela.example")},
        {"mail link", "mailto:ajuda@quorvela.example?subject=Quorvela%209.0.1",
         QUrl("mailto:ajuda@quorvela.example?subject=Quorvela%209.0.1")},
        {"file with blanks and hash", backup, QUrl::fromLocalFile(backup)},
        {"file URL", QUrl::fromLocalFile(backup).toString(), QUrl::fromLocalFile(backup)},
    };
    // Each case clears the recorded URLs first, so the size check counts only the opener calls
    // made for that case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_opener.opened.clear();
        EXPECT_EQ(resultFor(c.target), ShellOpen::kOpened);
        ASSERT_EQ(m_opener.opened.size(), 1);
        EXPECT_EQ(m_opener.opened.first(), c.expected);
        // Comparing the local paths as well catches a file URL whose '#' or blanks were encoded
        // into something that no longer maps back to the same file.
        EXPECT_EQ(m_opener.opened.first().toLocalFile(), c.expected.toLocalFile());
    }
}

TEST_F(ShellOpenTest, RelativeFilePath_IsMadeAbsolute)
{
    makeFile("calcula.txt");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    const int result = resultFor("calcula.txt");
    // The old directory is restored before any ASSERT can return early, so a failure does not
    // leave later tests running inside the temporary folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(result, ShellOpen::kOpened);
    ASSERT_EQ(m_opener.opened.size(), 1);
    EXPECT_EQ(m_opener.opened.first().toLocalFile(), QDir(m_dir.path()).absoluteFilePath("calcula.txt"));
}

TEST_F(ShellOpenTest, NothingOpened_GivesAResultBelowThree)
{
    struct Case {
        const char* name;
        QString target;
        bool openerSucceeds;
        bool openerAsked;
    };
    const std::vector<Case> cases = {
        {"empty target", "", true, false},
        {"blank target", "   ", true, false},
        {"missing file", m_dir.path() + "/no such file.txt", true, false},
        {"missing file URL", QUrl::fromLocalFile(m_dir.path() + "/gone.txt").toString(), true, false},
        {"desktop cannot open the address", "https://quorvela.example", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_opener.opened.clear();
        m_opener.succeeds = c.openerSucceeds;
        const int result = resultFor(c.target);
        EXPECT_LT(result, 3);
        EXPECT_EQ(result, ShellOpen::kNotOpened);
        // Empty, blank and missing targets are turned away before the opener is asked; only the
        // address the desktop refuses reaches it, exactly once.
        EXPECT_EQ(m_opener.opened.size(), c.openerAsked ? 1 : 0);
    }
}

// The desktop may take back an "opened" (its opener failed after all): the caller hears it as a
// result of its own, below 3, after the one that said opened.
TEST_F(ShellOpenTest, AnOpenedAddressThatFailsAfterAll_IsToldOnceMoreBelowThree)
{
    std::vector<int> results;
    m_shell.AbrirDocumento("https://quorvela.example", [&results](int result) { results.push_back(result); });
    // The fake reports a late failure after the first answer has been delivered, so the callback
    // has to run a second time with its own result.
    m_opener.failAfterAll();
    EXPECT_EQ(results, (std::vector<int>{ShellOpen::kOpened, ShellOpen::kFailedAfterAll}));
    EXPECT_LT(ShellOpen::kFailedAfterAll, 3);
}

} // namespace

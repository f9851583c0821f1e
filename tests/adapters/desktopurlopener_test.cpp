#include "adapters/desktopurlopener.h"

#include "support/standinopener.h"

#include <QDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace
{

using namespace std::chrono_literals;

// Asks the opener to open url and waits for its answer; nullopt when none came.
std::optional<bool> answerOf(DesktopUrlOpener& opener, const QUrl& url)
{
    std::optional<bool> answer;
    opener.openUrl(url, [&answer](bool opened) { answer = opened; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 30000))
        return std::nullopt;
    return answer;
}

// The opener's end is its answer: a clean exit opened the address, anything else did not. One
// that runs on past its patience runs the browser itself and has opened it.
TEST(DesktopUrlOpener, AnswersAsTheDesktopsOpenerEnds)
{
    struct Case {
        const char* name;
        const char* script; // null: no opener installed
        std::chrono::milliseconds patience;
        bool opened;
    };
    const Case cases[] = {
        {"no browser set", "exit 3", 60s, false},
        {"hands the address on and returns at once", "exit 0", 60s, true},
        {"no program for it", "exit 4", 60s, false},
        {"killed", "kill -KILL $$", 60s, false},
        {"runs the browser in the foreground", "exec sleep 60", 200ms, true},
        {"no opener installed", nullptr, 60s, false},
    };
    const QUrl page(QStringLiteral("https://quorvela.test/manual"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInOpener standIn;
        if (c.script)
            ASSERT_TRUE(standIn.install(QString::fromUtf8(c.script)));
        else
            standIn.remove();
        DesktopUrlOpener opener(c.patience);
        const std::optional<bool> answer = answerOf(opener, page);
        ASSERT_TRUE(answer.has_value()) << "no answer";
        EXPECT_EQ(*answer, c.opened);
    }
}

// Each address reaches the opener as one argument, as it stands; a file as its path.
TEST(DesktopUrlOpener, HandsEachAddressOnAsOneArgument)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("calcula backup; $(x).txt"));
    struct Case {
        const char* name;
        QUrl url;
        QString expected;
    };
    const Case cases[] = {
        {"web page", QUrl(QStringLiteral("https://quorvela.test/a b?x=1&y=2")),
         QStringLiteral("https://quorvela.test/a%20b?x=1&y=2")},
        {"mail", QUrl(QStringLiteral("mailto:ajuda@quorvela.test?subject=Quorvela%209.0.1")),
         QStringLiteral("mailto:ajuda@quorvela.test?subject=Quorvela%209.0.1")},
        {"file", QUrl::fromLocalFile(file), file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInOpener standIn;
        ASSERT_TRUE(standIn.install(QStringLiteral("printf '%s\\n' \"$#\" \"$@\" > \"$ASKED\"")));
        DesktopUrlOpener opener;
        ASSERT_EQ(answerOf(opener, c.url), std::optional<bool>(true));
        EXPECT_EQ(standIn.askedText(), QStringLiteral("1\n") + c.expected + QLatin1Char('\n'));
    }
}

} // namespace

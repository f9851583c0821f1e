#include "adapters/desktopurlopener.h"

#include "support/standinopener.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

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

// An opener taken as opened because it still ran at the patience's end is still heard: ending in
// failure after that is a second answer, not opened; ending well adds nothing. The openers that
// outlast the patience wait for the test's word, so the order of patience and end is certain.
TEST(DesktopUrlOpener, AnOpenerThatFailsAfterThePatienceIsToldAgain)
{
    struct Case {
        const char* name;
        const char* script;
        std::chrono::milliseconds patience;
        bool waitsForTheTest; // the opener ends only once the test has had the first answer
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {"exits 3 after 1 s, within the patience", "sleep 1; exit 3", 60s, false, {false}},
        {"exits 3 after the patience", "exit 3", 200ms, true, {true, false}},
        {"killed after the patience", "kill -KILL $$", 200ms, true, {true, false}},
        {"exits 0 after the patience", "exit 0", 200ms, true, {true}},
    };
    const QUrl page(QStringLiteral("https://quorvela.test/manual"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInOpener standIn;
        const QString go = standIn.asked() + QStringLiteral(".go");
        const QString wait = QStringLiteral("while [ ! -e '%1' ]; do sleep 0.05; done\n").arg(go);
        ASSERT_TRUE(standIn.install((c.waitsForTheTest ? wait : QString()) + QString::fromUtf8(c.script)));
        DesktopUrlOpener opener(c.patience);
        std::vector<bool> answers;
        opener.openUrl(page, [&answers](bool opened) { answers.push_back(opened); });
        ASSERT_TRUE(QTest::qWaitFor([&answers] { return !answers.empty(); }, 30000)) << "no answer";
        if (c.waitsForTheTest) {
            QFile signal(go);
            ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QTest::qWaitFor([&opener] { return opener.running() == 0; }, 30000))
            << "the opener never ended";
        EXPECT_EQ(answers, c.answers);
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

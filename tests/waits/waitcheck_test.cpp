// A wait that times out must fail its test. A wait used as a statement throws its answer away,
// and the test goes on as if the thing had come: at best a later check fails for a reason that
// is not the one, at worst the test passes slowly. QtTest's QTRY_ macros report to QtTest, not
// to the tests here, and leave their function silently when they time out.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace
{

struct IgnoredWait {
    int line;
    QString call;
};

// The source with comments and the insides of string and character literals blanked out, line
// breaks kept: nothing said about a wait counts as one.
QString codeOnly(const QString& source)
{
    QString code = source;
    enum class In { Code, LineComment, BlockComment, String, Character, RawString } in = In::Code;
    QString rawEnd;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const QChar next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (in) {
        case In::Code:
            if (c == u'/' && next == u'/') {
                in = In::LineComment;
                code[i] = u' ';
            } else if (c == u'/' && next == u'*') {
                in = In::BlockComment;
                code[i] = u' ';
            } else if (c == u'R' && next == u'"' &&
                       (i == 0 || !(code[i - 1].isLetterOrNumber() || code[i - 1] == u'_'))) {
                const qsizetype open = code.indexOf(u'(', i + 2);
                rawEnd = u')' + code.mid(i + 2, open - i - 2) + u'"';
                in = In::RawString;
                i = open;
            } else if (c == u'"') {
                in = In::String;
            } else if (c == u'\'' && !(i > 0 && code[i - 1].isLetterOrNumber())) {
                in = In::Character; // not a digit separator (1'000)
            }
            break;
        case In::LineComment:
            if (c == u'\n')
                in = In::Code;
            else
                code[i] = u' ';
            break;
        case In::BlockComment:
            if (c == u'*' && next == u'/') {
                code[i] = code[i + 1] = u' ';
                ++i;
                in = In::Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        case In::String:
        case In::Character:
            if (c == u'\\') {
                code[i] = u' ';
                if (next != u'\n' && i + 1 < code.size())
                    code[++i] = u' ';
            } else if (c == (in == In::String ? u'"' : u'\'')) {
                in = In::Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        case In::RawString:
            if (QStringView(code).mid(i).startsWith(rawEnd)) {
                i += rawEnd.size() - 1;
                in = In::Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        }
    }
    return code;
}

qsizetype skipBlanksBack(const QString& code, qsizetype at)
{
    while (at > 0 && code[at - 1].isSpace())
        --at;
    return at;
}

// From just after a closing bracket back to just before its opening one.
qsizetype skipBracketsBack(const QString& code, qsizetype at)
{
    const QChar close = code[at - 1];
    const QChar open = close == u')' ? u'(' : u'[';
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (code[i] == close)
            ++depth;
        else if (code[i] == open && --depth == 0)
            return i;
    }
    return 0;
}

// Where the expression whose member (or namespace's function) the call is starts: back over
// "p->", "tool.", "QTest::", "started.back()->".
qsizetype expressionStart(const QString& code, qsizetype call)
{
    qsizetype at = call;
    for (;;) {
        const qsizetype end = skipBlanksBack(code, at);
        qsizetype before = end;
        if (end >= 2 &&
            (QStringView(code).mid(end - 2, 2) == u"->" || QStringView(code).mid(end - 2, 2) == u"::"))
            before = end - 2;
        else if (end >= 1 && code[end - 1] == u'.')
            before = end - 1;
        else
            return at;
        before = skipBlanksBack(code, before);
        while (before > 0 && (code[before - 1] == u')' || code[before - 1] == u']'))
            before = skipBlanksBack(code, skipBracketsBack(code, before));
        while (before > 0 && (code[before - 1].isLetterOrNumber() || code[before - 1] == u'_'))
            --before;
        at = before;
    }
}

// Just after the bracket that closes the one at open, or the end.
qsizetype closingBracket(const QString& code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'(')
            ++depth;
        else if (code[i] == u')' && --depth == 0)
            return i + 1;
    }
    return code.size();
}

// Every wait in source whose answer is thrown away: a call that is a statement of its own (after
// ";", "{", "}", an if's or loop's condition, "else" or "do", and followed by ";"), and every
// QTRY_ macro. Reading waits (waitForReadyRead) are left alone: they pump, and what they waited
// for is what the code reads next.
std::vector<IgnoredWait> ignoredWaits(const QString& source)
{
    static const QRegularExpression wait(QStringLiteral(
        "\\b(QTRY_[A-Z_]+|qWaitFor(?:WindowExposed|WindowActive)?|waitFor(?!ReadyRead\\b)[A-Za-z]*)\\s*\\("));
    const QString code = codeOnly(source);
    std::vector<IgnoredWait> found;
    for (QRegularExpressionMatchIterator it = wait.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString call = m.captured(1);
        bool ignored = call.startsWith(u"QTRY_");
        if (!ignored) {
            const qsizetype before = skipBlanksBack(code, expressionStart(code, m.capturedStart(1)));
            const QChar previous = before > 0 ? code[before - 1] : u';';
            qsizetype word = before;
            while (word > 0 && (code[word - 1].isLetterOrNumber() || code[word - 1] == u'_'))
                --word;
            const QStringView previousWord = QStringView(code).mid(word, before - word);
            const bool startsAStatement =
                QStringView(u";{})").contains(previous) || previousWord == u"else" || previousWord == u"do";
            qsizetype after = closingBracket(code, m.capturedEnd(0) - 1);
            while (after < code.size() && code[after].isSpace())
                ++after;
            ignored = startsAStatement && after < code.size() && code[after] == u';';
        }
        if (ignored)
            found.push_back({int(QStringView(code).left(m.capturedStart(1)).count(u'\n')) + 1, call});
    }
    return found;
}

TEST(WaitCheck, FindsEveryWaitWhoseAnswerIsThrownAway)
{
    struct Case {
        const char* what;
        const char* source;
        std::vector<IgnoredWait> found;
    };
    const std::vector<Case> cases = {
        {"a wait as a statement",
         "void f()\n{\n    QTest::qWaitFor([&] { return done; }, 3000);\n}\n",
         {{3, "qWaitFor"}}},
        {"a helper's wait after another statement",
         "a = 1; waitFor([&] { return b; }, 60000);",
         {{1, "waitFor"}}},
        {"a process's end, through a pointer and a call",
         "p->kill();\nstarted.back()->waitForFinished(3000);\nserver.waitForStarted();",
         {{2, "waitForFinished"}, {3, "waitForStarted"}}},
        {"the body of an if, else and loop, and a cast to void",
         "if (x) p.waitForBytesWritten(5000);\nelse QTest::qWaitForWindowExposed(&w);\n"
         "for (;;) waitForErrorOutput(p, t, e);\n(void)QTest::qWaitForWindowActive(&w);",
         {{1, "waitForBytesWritten"},
          {2, "qWaitForWindowExposed"},
          {3, "waitForErrorOutput"},
          {4, "qWaitForWindowActive"}}},
        {"QtTest's macros, which report to no one here",
         "QTRY_VERIFY_WITH_TIMEOUT(code.has_value(), 3000);\n    QTRY_COMPARE(a, b);",
         {{1, "QTRY_VERIFY_WITH_TIMEOUT"}, {2, "QTRY_COMPARE"}}},
        {"answers that are checked, kept or returned",
         "ASSERT_TRUE(QTest::qWaitFor([&] { return a; }, 3000)) << \"never\";\n"
         "EXPECT_TRUE(\n    waitFor([&] { return b; }));\n"
         "const bool up = waitFor([&] { return c; });\n"
         "if (!p->waitForFinished(3000)) { p->kill(); }\n"
         "return waitFor([&] { return d; }) && e;\n"
         "delivered = QTest::qWaitFor([b] { return b->timeUp(); }, 3000);",
         {}},
        {"declarations of waits",
         "static bool waitFor(const std::function<bool()>& done, int ms = 10000)\n{\n}\n"
         "bool waitForErrorOutput(QProcess* p, const QByteArray& text);",
         {}},
        {"a read that pumps, whose data is read next",
         "{ p->waitForReadyRead(50); return p->canReadLine(); }",
         {}},
        {"words about waits: comments and texts",
         "// QTest::qWaitFor([&] { return a; });\n/* waitFor(x);\n QTRY_VERIFY(a); */\n"
         "f(\"; waitFor(x);\", 'x');\nauto s = R\"(; QTRY_VERIFY(a);)\";",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList found;
        for (const IgnoredWait& w : ignoredWaits(QString::fromUtf8(c.source)))
            found << QStringLiteral("%1:%2").arg(w.line).arg(w.call);
        QStringList expected;
        for (const IgnoredWait& w : c.found)
            expected << QStringLiteral("%1:%2").arg(w.line).arg(w.call);
        EXPECT_EQ(found.join(u' ').toStdString(), expected.join(u' ').toStdString());
    }
}

TEST(WaitCheck, EveryWaitInTheTestsHasItsAnswerChecked)
{
    const QDir tree(QStringLiteral(QVL_SOURCE_DIR));
    const QDir tests(tree.filePath(QStringLiteral("tests")));
    ASSERT_TRUE(tests.exists()) << tests.path().toStdString();
    QStringList sources;
    QDirIterator it(tests.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        sources << it.next();
    ASSERT_FALSE(sources.isEmpty()) << "no test source found under " << tests.path().toStdString();
    sources.sort();
    QStringList faults;
    for (const QString& path : sources) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const IgnoredWait& w : ignoredWaits(QString::fromUtf8(file.readAll())))
            faults << QStringLiteral("%1:%2: %3 whose answer is thrown away")
                          .arg(tree.relativeFilePath(path))
                          .arg(w.line)
                          .arg(w.call);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace

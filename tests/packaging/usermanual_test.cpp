// The users' manuals keep step with the README's list of what the program does not do: each limit
// there carries a mark, "(L<n>)", and each manual tells every one under the same mark.
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <set>

namespace
{

// Reads a file by its path under the source folder. A file that cannot be opened records a failure
// without stopping the test.
QString sourceText(const QString& relative)
{
    QFile file(QStringLiteral(QVL_SOURCE_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The marks of the list items of the section headed `heading`, in their order (a mark twice is
// kept twice, so that a repeated one shows).
QStringList limitMarks(const QString& markdown, const QString& heading)
{
    // The heading must be a whole line with a newline before it, and the section runs to the next
    // "## " line or to the end of the text. For "\n## What it does not do\n- (L1) a\n- (L2) b\n##
    // Next", the marks are L1 and L2.
    const qsizetype start = markdown.indexOf(QStringLiteral("\n## ") + heading + QLatin1Char('\n'));
    // A missing section yields this placeholder instead of an empty list, so a manual without the
    // section reports every README mark as missing and the placeholder as unknown, with the
    // heading named in the failure.
    if (start < 0)
        return {QStringLiteral("<no section \"%1\">").arg(heading)};
    qsizetype end = markdown.indexOf(QStringLiteral("\n## "), start + 1);
    if (end < 0)
        end = markdown.size();
    // MultilineOption lets ^ match at the start of each line; only items opening with "-
    // (L<digits>) " count.
    static const QRegularExpression item(QStringLiteral("^- \\((L\\d+)\\) "),
                                         QRegularExpression::MultilineOption);
    QStringList marks;
    auto it = item.globalMatch(markdown.mid(start, end - start));
    while (it.hasNext())
        marks << it.next().captured(1);
    return marks;
}

QStringList unmarkedItems(const QString& markdown, const QString& heading)
{
    const qsizetype start = markdown.indexOf(QStringLiteral("\n## ") + heading + QLatin1Char('\n'));
    qsizetype end = markdown.indexOf(QStringLiteral("\n## "), start + 1);
    if (end < 0)
        end = markdown.size();
    // The negative lookahead keeps each list line that does not open with a mark and a space, so
    // "- plain" and "- (L3)x" are both reported as whole lines.
    static const QRegularExpression item(QStringLiteral("^- (?!\\(L\\d+\\) ).*$"),
                                         QRegularExpression::MultilineOption);
    QStringList found;
    auto it = item.globalMatch(markdown.mid(start, end - start));
    while (it.hasNext())
        found << it.next().captured(0);
    return found;
}

TEST(UserManual, EveryLimitOfTheReadmeIsToldInEachManualUnderItsMark)
{
    const QString readme = sourceText(QStringLiteral("README.md"));
    const QStringList limits = limitMarks(readme, QStringLiteral("What it does not do"));
    ASSERT_FALSE(limits.isEmpty());
    EXPECT_EQ(unmarkedItems(readme, QStringLiteral("What it does not do")), QStringList{})
        << "every limit in the README carries a mark";
    // A set holds each mark once, so a set smaller than the list means some mark appears twice in
    // the README.
    const std::set<QString> unique(limits.begin(), limits.end());
    EXPECT_EQ(unique.size(), size_t(limits.size()))
        << "a mark twice in the README: " << limits.join(' ').toStdString();

    struct Manual {
        const char* file;
        const char* heading;
    };
    const std::vector<Manual> manuals = {
        {"docs/manual/manual.md", "What it does not do"},
        {"docs/manual/leiame.md", "O que ele não faz"},
    };
    for (const Manual& manual : manuals) {
        SCOPED_TRACE(manual.file);
        const QString text = sourceText(QString::fromLatin1(manual.file));
        const QStringList told = limitMarks(text, QString::fromUtf8(manual.heading));
        QStringList missing;
        // Marks the README has and this manual does not tell.
        for (const QString& mark : limits) {
            if (!told.contains(mark))
                missing << mark;
        }
        QStringList unknown;
        for (const QString& mark : told) {
            // A mark is reported when the README lacks it or when the manual tells it more than
            // once; each occurrence is added, so a mark told twice appears twice in the list.
            if (!limits.contains(mark) || told.count(mark) > 1)
                unknown << mark;
        }
        EXPECT_EQ(missing, QStringList{}) << "limits of the README the manual does not tell";
        EXPECT_EQ(unknown, QStringList{}) << "marks the README does not have, or told twice";
        EXPECT_EQ(unmarkedItems(text, QString::fromUtf8(manual.heading)), QStringList{})
            << "a limit without its mark";
    }
}

} // namespace

/*
 * Checks the message table compiled into the program. The fixture loads the table, reads the same
 * resource text directly, and regroups every id by its tens (the group) and its last digit (the
 * language). The tests then check the file's row order, which languages each group has, that
 * translations keep the Portuguese row's bars and placeholders, the fixed widths of tape texts,
 * and a few lookups as the user sees them. An id is group * 10 + language digit, so id 432 lands
 * in m_groups[43][2].
 */
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "visibletext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <string>
#include <vector>

namespace
{

// These groups have only a language-1 row, and a lookup in any other language gives that row. The
// second test checks that each of them is present and has nothing but digit 1.
const QSet<int> kPortugueseOnly = {900, 944, 947, 948, 971, 972, 973, 974, 999};

// The rows of the built-in table, grouped: group -> (digit -> stored text).
class BuiltInTable : public testing::Test
{
protected:
    // A fatal assertion in SetUp keeps the test body from running, so no test works on an empty
    // m_fileText or m_groups.
    void SetUp() override
    {
        // Constructing the table registers the compiled-in resource, so it can be read directly too.
        ASSERT_FALSE(m_table.ids().isEmpty()) << "the built-in message table is empty or missing";
        // The raw file text feeds both the parser and the line-order check in the first test.
        QFile file(QStringLiteral(":/messages.tsv"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
        m_fileText = QString::fromUtf8(file.readAll());
        // raw() keeps bars and placeholder characters, which the row tests count; TextoRecurso
        // would already have replaced them.
        for (int id : m_table.ids())
            m_groups[id / 10][id % 10] = m_table.raw(id);
    }

    // The language is set before each lookup because the table reads m_values.Idioma when asked.
    // The third argument is always empty here.
    QString lookup(int group, quint8 language, const QString& a1 = {}, const QString& a2 = {})
    {
        m_values.Idioma = language;
        return m_table.TextoRecurso(group, a1, a2, {});
    }

    // This must stay declared before m_table: members are built in declaration order, and the
    // table is given m_values.
    AppValues m_values;
    MessageTable m_table{m_values};
    QString m_fileText;
    QMap<int, QMap<int, QString>> m_groups;
};

TEST_F(BuiltInTable, ParsesWithoutErrorsOrDuplicateIds_InGroupThenLanguageOrder)
{
    QStringList errors;
    MessageTable::parse(m_fileText, &errors);
    EXPECT_EQ(QStringList(), errors) << errors.join("\n").toStdString();

    // Ids must strictly increase down the file, so 431 after 434 fails, and so does a repeated
    // 432. Starting at 0 accepts any first id, since the smallest valid id is 11.
    int previous = 0;
    const QStringList lines = m_fileText.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 2)
            continue; // reported by the parser above
        // toInt() gives 0 on a bad field, and the parser's error list above already reports such
        // lines.
        const int id = fields[0].toInt() * 10 + fields[1].toInt();
        EXPECT_GT(id, previous) << "line " << n + 1 << " is out of order or repeats an id";
        previous = id;
    }
}

TEST_F(BuiltInTable, EveryGroupHasItsFourLanguages_ExceptThePortugueseOnlyOnes)
{
    for (auto g = m_groups.cbegin(); g != m_groups.cend(); ++g) {
        SCOPED_TRACE(testing::Message() << "group " << g.key());
        // QMap keys come out sorted, so the comparison fails on any extra or missing digit, for
        // example {1, 2, 4}.
        const QList<int> expected =
            kPortugueseOnly.contains(g.key()) ? QList<int>{1} : QList<int>{1, 2, 3, 4};
        EXPECT_EQ(expected, g.value().keys());
    }
    // Iterating m_groups cannot notice a Portuguese-only group that is absent, so this second loop
    // checks for it.
    for (int group : kPortugueseOnly)
        EXPECT_TRUE(m_groups.contains(group)) << "Portuguese-only group " << group << " is missing";
}

TEST_F(BuiltInTable, EveryRow_HasThePortugueseRowsPlaceholdersAndLineBreaks)
{
    // The savings and discount results add the amount in words only in Portuguese (the words
    // are Portuguese words); the other rows stop after the amount.
    const QSet<int> wordsOnlyInPortuguese = {29, 31};
    // A Portuguese-only group has only row 1, so for it this loop only compares the row with
    // itself.
    for (auto g = m_groups.cbegin(); g != m_groups.cend(); ++g) {
        if (wordsOnlyInPortuguese.contains(g.key())) {
            // These rows are checked against fixed counts instead of against the Portuguese row:
            // two bars, one first placeholder and no second.
            for (int language : {2, 3, 4}) {
                SCOPED_TRACE(testing::Message() << "group " << g.key() << ", language " << language);
                const QString row = g.value().value(language);
                EXPECT_EQ(row.count(u'|'), 2);
                EXPECT_EQ(row.count(kA1), 1);
                EXPECT_EQ(row.count(kA2), 0);
            }
            continue;
        }
        const QString portuguese = g.value().value(1);
        for (auto row = g.value().cbegin(); row != g.value().cend(); ++row) {
            SCOPED_TRACE(testing::Message() << "group " << g.key() << ", language " << row.key() << ": "
                                            << visible(row.value()));
            EXPECT_FALSE(row.value().isEmpty());
            // Each bar becomes a line break at lookup, so equal counts keep the same line layout
            // in every language.
            EXPECT_EQ(portuguese.count(u'|'), row.value().count(u'|'));
            for (QChar mark : {kA1, kA2, kA3}) {
                EXPECT_EQ(portuguese.count(mark), row.value().count(mark))
                    << "placeholder U+" << QString::number(mark.unicode(), 16).toStdString();
            }
        }
    }
}

TEST_F(BuiltInTable, TapeTexts_KeepTheirColumnsInEveryLanguage)
{
    struct Width {
        int group;
        qsizetype columns;
        bool exact;
    };
    // Labels of the interest blocks stand right-aligned in 26 columns and end in a blank before the
    // amount line; the grouping summary's captions fill fixed columns after their leading blanks.
    const std::vector<Width> widths = {
        {154, 26, false}, {157, 26, false}, {158, 26, false}, {159, 26, false}, {160, 26, false},
        {210, 26, true},  {211, 15, true},  {212, 13, true},  {213, 14, true},
    };
    // Every language from 1 to 4 must have the row, because no Portuguese-only group is in this
    // list.
    for (const Width& w : widths) {
        for (int language = 1; language <= 4; ++language) {
            const QString text = m_groups.value(w.group).value(language);
            SCOPED_TRACE(testing::Message() << "group " << w.group << ", language " << language << ": \""
                                            << text.toStdString() << "\"");
            ASSERT_FALSE(text.isEmpty());
            // Exact widths must match to the character; the others may be shorter than the column
            // count but never longer.
            if (w.exact)
                EXPECT_EQ(w.columns, text.size());
            else
                EXPECT_LE(text.size(), w.columns);
            // Only the interest labels (groups below 200) must end in a blank before the amount.
            if (w.group < 200) {
                EXPECT_TRUE(text.endsWith(u' '));
            }
        }
    }
}

TEST_F(BuiltInTable, QuotedRows_ComeOutAsTheUserMustSeeThem)
{
    // In group 43, English, each bar turns into CRLF and a1 and a2 fill their placeholders.
    EXPECT_EQ(visible(QStringLiteral("Alarm Scheduled Time:\r\n14:30:00 hs.\r\n\r\nDENTIST")),
              visible(lookup(43, 2, "14:30:00", "DENTIST")));
    EXPECT_EQ(visible(QStringLiteral("Show Calculator    Ctrl+Shift+C")),
              visible(lookup(81, 2, "   Ctrl+Shift+C")));
    // The backup message names the file it is given, not a fixed Windows path.
    EXPECT_EQ(visible(QStringLiteral(
                  "Could not open backup file:\r\n\r\n/home/ana/.local/share/Quorvela/calcula.txt")),
              visible(lookup(172, 2, "/home/ana/.local/share/Quorvela/calcula.txt")));
    // Group 948 is Portuguese-only, so language 3 still gets the Portuguese text.
    EXPECT_EQ(visible(QStringLiteral("Deseja salvar as alterações feitas em \"MODELO 1\" ?")),
              visible(lookup(948, 3, "MODELO 1")));
}

} // namespace

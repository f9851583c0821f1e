/*
 * Exercises MessageTable on a small table given as text. TextoRecurso picks the row for group * 10
 * + Idioma, turns each bar into CRLF, and then fills the three placeholders with its arguments.
 * contains, raw and ids give access to the stored text. The static parse turns tab-separated lines
 * into an id-to-text hash and reports each rejected line in its error list. The MessageLookup
 * fixture builds one table over m_values, so a test changes the language only by setting Idioma
 * before a lookup.
 */
#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "visibletext.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

namespace
{

// A small table in the resource format, with the shapes the lookup has to get right.
const QString kTable = QStringLiteral(
    "# test table\n"
    "43\t1\tHorário Agendado do Alarme:|\\u008D hs.||\\u017D\n"
    "43\t2\tAlarm Scheduled Time:|\\u008D hs.||\\u017D\n"
    "43\t3\tHora Programada de la Alarma:|\\u008D hs.||\\u017D\n"
    "43\t4\tHeure Programmée de l'Alarme :|\\u008D h||\\u017D\n"
    "44\t2\tROW OF GROUP 44\n"
    "50\t2\ta|||b\n"
    "51\t2\t\\u008Dx\\u008D\n"
    "52\t2\tno placeholders\n"
    "53\t2\t[\\u008D][\\u017D][\\u008F]\n"
    "54\t2\t\\u008F-\\u017D\n"
    "\n"
    "900\t1\tDigite o valor na calculadora para depois imprimir!||Informe valores entre \\u008D e \\u017D\n");

class MessageLookup : public testing::Test
{
protected:
    // The language is written into the shared values right before each call, because the table
    // reads Idioma at lookup time.
    QString lookup(int group, quint8 language, const QString& a1 = {}, const QString& a2 = {},
                   const QString& a3 = {})
    {
        m_values.Idioma = language;
        return m_table.TextoRecurso(group, a1, a2, a3);
    }

    AppValues m_values;
    // The table is built from kTable instead of the built-in resource. m_values must be declared
    // first, since members are built in declaration order.
    MessageTable m_table{m_values, kTable};
};

TEST_F(MessageLookup, FourRowGroup_GivesEachLanguageItsOwnRowAndFollowsIdiomaAtEveryLookup)
{
    const std::vector<std::pair<quint8, QString>> expected = {
        {1, QStringLiteral("Horário Agendado do Alarme:\r\n14:30:00 hs.\r\n\r\nDENTIST")},
        {2, QStringLiteral("Alarm Scheduled Time:\r\n14:30:00 hs.\r\n\r\nDENTIST")},
        {3, QStringLiteral("Hora Programada de la Alarma:\r\n14:30:00 hs.\r\n\r\nDENTIST")},
        {4, QStringLiteral("Heure Programmée de l'Alarme :\r\n14:30:00 h\r\n\r\nDENTIST")},
        {2, QStringLiteral("Alarm Scheduled Time:\r\n14:30:00 hs.\r\n\r\nDENTIST")},
    };
    // The same table object throughout: a change of language must show at the very next lookup.
    for (const auto& [language, text] : expected) {
        SCOPED_TRACE(testing::Message() << "Idioma " << int(language));
        // The last English case comes after French, so a language kept from an earlier lookup
        // would show here.
        EXPECT_EQ(visible(text), visible(lookup(43, language, "14:30:00", "DENTIST")));
    }
}

TEST_F(MessageLookup, PortugueseOnlyGroup900_InEnglish_GivesThePortugueseRowNotEmptyText)
{
    // Group 900's two bars give two line breaks in a row, and its two placeholders take the
    // minimum and maximum amounts.
    const QString portuguese = lookup(900, 1, "0.01", "999,999,999,999.99");
    EXPECT_EQ(visible(QStringLiteral("Digite o valor na calculadora para depois imprimir!\r\n\r\n"
                                     "Informe valores entre 0.01 e 999,999,999,999.99")),
              visible(portuguese));
    // Only language 1 exists for group 900, and every other valid language falls back to that row.
    for (quint8 language : {2, 3, 4}) {
        SCOPED_TRACE(testing::Message() << "Idioma " << int(language));
        EXPECT_EQ(visible(portuguese), visible(lookup(900, language, "0.01", "999,999,999,999.99")));
    }
}

TEST_F(MessageLookup, MissingRow_GivesEmptyText)
{
    struct Case {
        const char* name;
        int group;
        quint8 language;
    };
    // Group 52 has only an English row, so Portuguese finds nothing there; the other groups have
    // no rows at all. The huge case gives 214748364 * 10 + 2 = 2147483642, just below the int
    // limit, and no such row exists.
    const std::vector<Case> cases = {
        {"group without a row in the current language", 52, 1},
        {"group that does not exist", 77, 2},
        {"group 0", 0, 2},
        {"negative group", -43, 2},
        {"group beyond the table's range", 4300, 2},
        {"huge group does not overflow into a valid id", 214748364, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three arguments are passed, so a row found by mistake would show up as non-empty
        // text.
        EXPECT_EQ("", visible(lookup(c.group, c.language, "a1", "a2", "a3")));
    }
}

TEST_F(MessageLookup, LanguageDigitOutsideOneToFour_GivesEmptyTextNotAnotherGroupsRow)
{
    // 43 * 10 + 12 = 442, the English row of group 44.
    EXPECT_EQ("", visible(lookup(43, 12)));
    // Digit 0 would point at id 430 and digit 5 at id 435, and neither row exists; both must come
    // out empty like digit 12.
    EXPECT_EQ("", visible(lookup(43, 0)));
    EXPECT_EQ("", visible(lookup(43, 5)));
}

TEST_F(MessageLookup, LineBreaksAndArguments_FollowTheOrderOfTheSteps)
{
    struct Case {
        const char* name;
        int group;
        QString a1, a2, a3;
        QString expected;
    };
    // Bars become line breaks before the arguments go in. The arguments are then filled a1, a2, a3
    // in turn, each replacing only the first remaining placeholder of its kind. Tracing a1 = kA2
    // on [kA1][kA2][kA3]: a1 gives [kA2][kA2][kA3], a2 takes the first kA2 to give [B][kA2][kA3],
    // and a3 gives [B][kA2][C].
    const std::vector<Case> cases = {
        {"three bars in a row give three line breaks in a row", 50, {}, {}, {}, "a\r\n\r\n\r\nb"},
        {"empty first argument simply removes its placeholder", 53, "", "B", "C", "[][B][C]"},
        {"all three arguments in their places", 53, "A", "B", "C", "[A][B][C]"},
        {"arguments without placeholders are ignored", 52, "A", "B", "C", "no placeholders"},
        {"a doubled first placeholder keeps the second", 51, "1", {}, {}, QString("1x") + kA1},
        {"a bar inside an argument stays a bar", 53, "x|y", "|", "z||", "[x|y][|][z||]"},
        {"placeholders stored out of order still take their own arguments", 54, "A", "B", "C", "C-B"},
        {"a second placeholder brought in by a1 before the stored one is taken by a2", 53, QString(kA2), "B",
         "C", QString("[B][") + kA2 + "][C]"},
        {"a third placeholder brought in by a1 before the stored one is taken by a3", 53, QString(kA3), "B",
         "C", QString("[C][B][") + kA3 + "]"},
        {"a third placeholder brought in by a2 before the stored one is taken by a3", 53, "A", QString(kA3),
         "C", QString("[A][C][") + kA3 + "]"},
        {"a first placeholder brought in by a later argument is not replaced again", 53, "A", QString(kA1),
         "C", QString("[A][") + kA1 + "][C]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visible(c.expected), visible(lookup(c.group, 2, c.a1, c.a2, c.a3)));
    }
}

TEST_F(MessageLookup, RawText_KeepsBarsAndPlaceholderCharacters)
{
    // Id 432 is group 43 in English. Group 44 has no Portuguese row, so 441 is absent and raw
    // gives empty text for it.
    EXPECT_TRUE(m_table.contains(432));
    EXPECT_FALSE(m_table.contains(441));
    EXPECT_EQ(visible(QString("Alarm Scheduled Time:|") + kA1 + " hs.||" + kA2), visible(m_table.raw(432)));
    EXPECT_EQ("", visible(m_table.raw(441)));
    // ids() comes back in ascending order, and 9001 is group 900's only row.
    const QList<int> expectedIds = {431, 432, 433, 434, 442, 502, 512, 522, 532, 542, 9001};
    EXPECT_EQ(expectedIds, m_table.ids());
}

// Each case is a single line for group 1, language 2, so its text lands at id 12.
TEST(MessageTableParse, Escapes_BecomeTheirCharactersAndEverythingElseIsLiteral)
{
    struct Case {
        const char* name;
        QString line;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"the three placeholders", "1\t2\t\\u008D/\\u017D/\\u008F", QString(kA1) + "/" + kA2 + "/" + kA3},
        {"lower-case hexadecimal", "1\t2\t\\u008d", QString(kA1)},
        {"backslash", "1\t2\tc:\\\\calcula.txt", "c:\\calcula.txt"},
        {"tab", "1\t2\ta\\tb", "a\tb"},
        {"escaped backslash before u is not a placeholder", "1\t2\t\\\\u008D", "\\u008D"},
        {"leading and trailing blanks are kept", "1\t2\t  INITIAL VALUE ", "  INITIAL VALUE "},
        {"bars are stored as they stand", "1\t2\ta||b", "a||b"},
        {"a hash inside the text is text", "1\t2\tno. #5", "no. #5"},
        {"windows line ending is not part of the text", "1\t2\tend \r", "end "},
        {"empty text is a row", "1\t2\t", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList errors;
        const QHash<int, QString> texts = MessageTable::parse(c.line, &errors);
        EXPECT_EQ(QStringList(), errors);
        ASSERT_TRUE(texts.contains(12));
        EXPECT_EQ(visible(c.expected), visible(texts.value(12)));
    }
}

TEST(MessageTableParse, CommentsAndEmptyLines_AreSkipped)
{
    QStringList errors;
    // A line starting with # is a comment even when it has tabs, a line holding only CR counts as
    // empty, and the last line needs no newline.
    const QHash<int, QString> texts = MessageTable::parse(QStringLiteral("# 1\t1\tcomment\n"
                                                                         "\n"
                                                                         "\r\n"
                                                                         "#\n"
                                                                         "2\t1\tdois\r\n"
                                                                         "2\t2\ttwo"),
                                                          &errors);
    EXPECT_EQ(QStringList(), errors);
    EXPECT_EQ(2, texts.size());
    EXPECT_EQ("dois", texts.value(21).toStdString());
    EXPECT_EQ("two", texts.value(22).toStdString());
}

TEST(MessageTableParse, MalformedLine_IsReportedWithItsNumberAndLeftOut)
{
    struct Case {
        const char* name;
        QString line;
    };
    // The group must be one to three digits, unsigned and not zero; the language must be one digit
    // from 1 to 4. A half surrogate pair and a line of blanks are rejected, unlike an empty line.
    const std::vector<Case> cases = {
        {"no tabs", "7 2 text"},
        {"only two fields", "7\t2"},
        {"a raw tab inside the text", "7\t2\ttext\tmore"},
        {"group not a number", "x7\t2\ttext"},
        {"group with a sign", "+7\t2\ttext"},
        {"group zero", "0\t2\ttext"},
        {"group of four digits", "1000\t2\ttext"},
        {"language zero", "7\t0\ttext"},
        {"language five", "7\t5\ttext"},
        {"language of two digits", "7\t12\ttext"},
        {"language with a blank", "7\t 2\ttext"},
        {"unknown escape", "7\t2\tline\\nbreak"},
        {"short unicode escape at the end", "7\t2\ttext\\u08D"},
        {"unicode escape with a non-hex digit", "7\t2\t\\u00G1text"},
        {"backslash at the end", "7\t2\ttext\\"},
        {"half a surrogate pair", "7\t2\t\\uD800"},
        {"blank-only line", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList errors;
        const QHash<int, QString> texts = MessageTable::parse(
            QStringLiteral("6\t2\tbefore\n") + c.line + QStringLiteral("\n8\t2\tafter\n"), &errors);
        ASSERT_EQ(1, errors.size()) << errors.join(" / ").toStdString();
        EXPECT_TRUE(errors.first().startsWith(QStringLiteral("line 2:"))) << errors.first().toStdString();
        EXPECT_FALSE(texts.contains(72));
        EXPECT_EQ("before", texts.value(62).toStdString());
        EXPECT_EQ("after", texts.value(82).toStdString());
    }
}

TEST(MessageTableParse, DuplicateId_IsReportedAndTheFirstRowKept)
{
    QStringList errors;
    const QHash<int, QString> texts =
        MessageTable::parse(QStringLiteral("7\t2\tfirst\n7\t1\tprimeiro\n7\t2\tsecond\n"), &errors);
    ASSERT_EQ(1, errors.size());
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("line 3:"))) << errors.first().toStdString();
    EXPECT_EQ("first", texts.value(72).toStdString());
    EXPECT_EQ("primeiro", texts.value(71).toStdString());
}

} // namespace

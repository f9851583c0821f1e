/*
 * Tests RuleOfThree, the solver behind the rule-of-three window, working on Rows that hold a base
 * value, a description and a new value together with per-row direct and unknown flags. check
 * validates the rows and reports only the first problem, as a message group plus the box and row
 * to focus. resultText finds the unknown's new value from the rows that take part and writes it
 * with the NumberText decimal symbol, rounded to four decimals with halves going to even, or
 * returns empty when no result can be had. The rows are built the way the window leaves them after
 * enabling, so the solver sees the same flags.
 */
#include "tools/ruleofthree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

using Rows = RuleOfThree::Rows;

// One row as the window holds it: base value, description, new value; the mirror follows the
// description and the new value box is enabled, as the row enabling leaves an active row.
RuleOfThree::Row row(const QString& base, const QString& description, const QString& newValue,
                     bool direct = false, bool unknown = false)
{
    // Mirror copies the description and the new value box is enabled, as for an active row; direct
    // and unknown default to false, which makes the row inverse and known.
    RuleOfThree::Row r;
    r.baseValue = base;
    r.description = description;
    r.newValue = newValue;
    r.mirror = description;
    r.newValueEnabled = true;
    r.direct = direct;
    r.unknown = unknown;
    return r;
}

class RuleOfThreeTest : public ::testing::Test
{
protected:
    // Eight carpenters working five days of six hours build twelve closets.
    Rows carpenters(const QString& carpenters, const QString& days, const QString& hours,
                    const QString& closets, int unknown) const
    {
        // Rows goes at least up to index 5 in these tests; rows not assigned keep their default
        // values.
        Rows rows;
        rows[0] = row(u"8"_s, u"marceneiros"_s, carpenters);
        rows[1] = row(u"5"_s, u"dias trabalhados"_s, days);
        rows[2] = row(u"6"_s, u"horas diária trabalhada"_s, hours);
        rows[3] = row(u"12"_s, u"armários"_s, closets);
        // check counts an enabled empty new value as missing, so tests that want a ready set close
        // rows[4] again.
        rows[4].newValueEnabled = true; // the row after the last description stays open
        // The unknown row is the one whose new value is to be found; callers pass its new value
        // empty.
        rows[unknown].unknown = true;
        return rows;
    }

    // Comma decimal and dot grouping, so 1.000 reads as a thousand and a third prints as 0,3333.
    RuleOfThree m_rule{NumberText(u',', u'.')};
};

TEST_F(RuleOfThreeTest, FirstExample_AllDirectGivesTwentyClosets)
{
    // 8 carpenters, 5 days and 6 hours make 12 closets; with 5 carpenters, 10 days and 8 hours,
    // all direct: 12 × 5/8 × 10/5 × 8/6 = 20.
    Rows rows = carpenters(u"5"_s, u"10"_s, u"8"_s, {}, 3);
    // Closing row 4 is what lets check pass; the open-row case in the check table shows the
    // alternative.
    rows[4].newValueEnabled = false;
    const RuleOfThree::Check check = m_rule.check(rows);
    ASSERT_TRUE(check.ok()) << check.messageGroup;
    EXPECT_EQ(3, check.unknownRow);
    EXPECT_EQ((QList<int>{0, 1, 2, 3}), RuleOfThree::rowsTakingPart(rows));
    // The directions are set only after check, the way the window sets them from the user's
    // answers.
    for (const int i : {0, 1, 2})
        rows[i].direct = true;
    EXPECT_EQ("20", m_rule.resultText(rows, 3).toStdString());
}

TEST_F(RuleOfThreeTest, SecondExample_NoNoYesGivesTenHours)
{
    // Hours unknown with 3 carpenters, 12 days and 18 closets; carpenters and days inverse,
    // closets direct: 6 × 8/3 × 5/12 × 18/12 = 10.
    Rows rows = carpenters(u"3"_s, u"12"_s, {}, u"18"_s, 2);
    rows[4].newValueEnabled = false;
    ASSERT_TRUE(m_rule.check(rows).ok());
    rows[0].direct = false;
    rows[1].direct = false;
    rows[3].direct = true;
    EXPECT_EQ("10", m_rule.resultText(rows, 2).toStdString());
}

TEST_F(RuleOfThreeTest, QuestionSubjects_AreTheDescriptionsInCapitals)
{
    const Rows rows = carpenters(u"5"_s, u"10"_s, u"8"_s, {}, 3);
    // The descriptions of the two given rows, upper-cased with their accents kept.
    const QPair<QString, QString> subjects = RuleOfThree::questionSubjects(rows, 0, 3);
    EXPECT_EQ("MARCENEIROS", subjects.first.toStdString());
    EXPECT_EQ("ARMÁRIOS", subjects.second.toStdString());
}

struct CheckCase {
    const char* name;
    Rows rows;
    int messageGroup;
    RuleOfThree::Focus focus;
    int focusRow;
};

TEST_F(RuleOfThreeTest, Check_ReportsTheFirstProblemWithItsBox)
{
    using Focus = RuleOfThree::Focus;
    // Row 1 is left default, a gap before rows 2 and 3; the check still points at the base box of
    // row 0.
    Rows rowOneEmpty;
    rowOneEmpty[0] = row(u"8"_s, u"a"_s, u"1"_s);
    rowOneEmpty[2] = row(u"6"_s, u"c"_s, u"1"_s);
    rowOneEmpty[3] = row(u"5"_s, u"d"_s, {}, false, true);

    // A negative base value gives the same group as a missing one, and the focus goes to row 0
    // even though row 1 holds it.
    Rows negativeBase = carpenters(u"5"_s, u"10"_s, u"8"_s, {}, 3);
    negativeBase[1].baseValue = u"-5"_s;

    Rows missingNewValue = carpenters(u"5"_s, {}, u"8"_s, {}, 3);

    // With rows 4 and 5 closed, every enabled new value is filled except the unknown's, so the
    // check passes with group 0 and no focus.
    Rows disabledEmptyNewValue = carpenters(u"5"_s, u"10"_s, u"8"_s, {}, 3);
    disabledEmptyNewValue[4].newValueEnabled = false;
    disabledEmptyNewValue[5].newValueEnabled = false;

    // A base of 0 in the second row leaves a single positive base value, too few for a rule.
    Rows oneCondition;
    oneCondition[0] = row(u"8"_s, u"a"_s, u"4"_s);
    oneCondition[1] = row(u"0"_s, u"b"_s, {}, false, true);

    // All four new values are filled and no row is marked unknown.
    Rows noUnknown = carpenters(u"5"_s, u"10"_s, u"8"_s, u"7"_s, 3);
    noUnknown[3].unknown = false;
    noUnknown[4].newValueEnabled = false;

    const std::vector<CheckCase> cases = {
        {"row 1 without a base value", rowOneEmpty, RuleOfThree::kBaseMissing, Focus::BaseValue, 0},
        {"negative base value", negativeBase, RuleOfThree::kBaseMissing, Focus::BaseValue, 0},
        {"new value missing outside the unknown", missingNewValue, RuleOfThree::kOnlyUnknownEmpty,
         Focus::NewValue, 1},
        {"open empty row after the descriptions", carpenters(u"5"_s, u"10"_s, u"8"_s, {}, 3),
         RuleOfThree::kOnlyUnknownEmpty, Focus::NewValue, 4},
        {"fewer than two positive base values", oneCondition, RuleOfThree::kTooFewConditions,
         Focus::Unchanged, -1},
        {"no unknown marked", noUnknown, RuleOfThree::kNoUnknown, Focus::Unchanged, -1},
        {"ready", disabledEmptyNewValue, 0, Focus::Unchanged, -1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RuleOfThree::Check check = m_rule.check(c.rows);
        EXPECT_EQ(c.messageGroup, check.messageGroup);
        // Focus is compared as int so that gtest can print a mismatch.
        EXPECT_EQ(static_cast<int>(c.focus), static_cast<int>(check.focus));
        EXPECT_EQ(c.focusRow, check.focusRow);
    }
}

struct SolveCase {
    const char* name;
    Rows rows;
    int unknown;
    std::string expected;
};

TEST_F(RuleOfThreeTest, ResultText_RoundsToFourDecimalsAndLeavesNoResultEmpty)
{
    // Row 0 is the unknown and row 1 the only known row; direct gives the unknown's base ×
    // new/base, so 10 × 4/2 = 20, while inverse gives 10 × 2/4 = 5.
    auto twoRows = [](const QString& unknownBase, const QString& base, const QString& newValue, bool direct) {
        Rows rows;
        rows[0] = row(unknownBase, u"x"_s, {}, false, true);
        rows[1] = row(base, u"y"_s, newValue, direct);
        return rows;
    };
    // A row without a description is skipped despite its 300; a description without a base counts
    // that base as 1: 10 × 4/2 × 5/1 = 100.
    Rows withoutDescription = twoRows(u"10"_s, u"2"_s, u"4"_s, true);
    withoutDescription[2] = row(u"3"_s, {}, u"300"_s, true);
    Rows descriptionWithoutBase = twoRows(u"10"_s, u"2"_s, u"4"_s, true);
    descriptionWithoutBase[2] = row({}, u"z"_s, u"5"_s, true);
    Rows unknownWithNewValue = twoRows(u"10"_s, u"2"_s, u"4"_s, true);
    unknownWithNewValue[0].newValue = u"1000"_s;

    // Rounding traced: 1/32 = 0,03125 keeps the even 2 and 3/32 = 0,09375 rounds 7 up to 8;
    // trailing zeros go, so 2,0000 prints as 2. A direct base of 0 or an inverse new value of 0
    // would divide by zero, and such cases return empty.
    const std::vector<SolveCase> cases = {
        {"a third", twoRows(u"1"_s, u"3"_s, u"1"_s, true), 0, "0,3333"},
        {"two thirds", twoRows(u"2"_s, u"3"_s, u"1"_s, true), 0, "0,6667"},
        {"whole result has no decimal symbol", twoRows(u"10"_s, u"2"_s, u"4"_s, true), 0, "20"},
        {"inverse row", twoRows(u"10"_s, u"2"_s, u"4"_s, false), 0, "5"},
        // Halves of the fourth decimal go to the even digit.
        {"a half down to an even zero", twoRows(u"0,00005"_s, u"1"_s, u"1"_s, true), 0, "0"},
        {"1/32 down to 0,0312", twoRows(u"1"_s, u"32"_s, u"1"_s, true), 0, "0,0312"},
        {"3/32 up to 0,0938", twoRows(u"3"_s, u"32"_s, u"1"_s, true), 0, "0,0938"},
        {"2,00005 down to 2", twoRows(u"2,00005"_s, u"1"_s, u"1"_s, true), 0, "2"},
        {"-1/32 down to -0,0312", twoRows(u"-1"_s, u"32"_s, u"1"_s, true), 0, "-0,0312"},
        {"decimal values", twoRows(u"1,5"_s, u"0,5"_s, u"1,25"_s, true), 0, "3,75"},
        {"grouped value", twoRows(u"1.000"_s, u"2"_s, u"3"_s, true), 0, "1500"},
        {"direct base value of zero", twoRows(u"10"_s, u"0"_s, u"4"_s, true), 0, ""},
        {"inverse new value of zero", twoRows(u"10"_s, u"2"_s, u"0"_s, false), 0, ""},
        {"beyond the fixed-point range", twoRows(u"9999999999"_s, u"0,000001"_s, u"999999"_s, true), 0, ""},
        {"row without a description takes no part", withoutDescription, 0, "20"},
        {"description without a base value counts as 1", descriptionWithoutBase, 0, "100"},
        {"the unknown's own new value is ignored", unknownWithNewValue, 0, "20"},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, m_rule.resultText(c.rows, c.unknown).toStdString());
    }
}

TEST_F(RuleOfThreeTest, ResultText_UsesTheLocalesDecimalSymbol)
{
    // Dot decimal and comma grouping: the same third prints with a point.
    const RuleOfThree rule(NumberText(u'.', u','));
    Rows rows;
    rows[0] = row(u"1"_s, u"x"_s, {}, false, true);
    rows[1] = row(u"3"_s, u"y"_s, u"1"_s, true);
    EXPECT_EQ("0.3333", rule.resultText(rows, 0).toStdString());
}

} // namespace

/*
 * Tests RuleOfThreeForm, the window logic around RuleOfThree, through its control handlers: the
 * value and description setters, key-up on new values, Calculate, the two examples and Print.
 * Message boxes and printing are fakes. FakeMessageBoxes records each box shown with its icon,
 * text and title, answers from a queued list, and can run a callback while a box is up, which lets
 * the first example test see what the window holds at every step. The fixture builds the form in
 * Portuguese with a decimal comma. Tests that need a clean window build a fresh form on the same
 * fakes and clear boxes.shown themselves, since the fakes are shared. After each action they read
 * the rows, the enabled flags, the pending focus and the captions.
 */
#include "tools/ruleofthreeform.h"

#include "platform/appvalues.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "platform/printdocument.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

using Answer = MessageBoxes::Answer;
using Icon = MessageBoxes::Icon;
using Control = RuleOfThreeForm::Control;
using Arrow = RuleOfThreeForm::Arrow;

// Portuguese, with the decimal comma.
AppValues portuguese()
{
    // Idioma 1 gives the Portuguese captions, as the captions test shows, and SepDecimal is the
    // comma.
    AppValues values;
    values.Idioma = 1;
    values.SepDecimal = u","_s;
    return values;
}

class RuleOfThreeFormTest : public ::testing::Test
{
protected:
    // Types a row the way the user does: the value, then the description.
    void fillBase(int i, const QString& value, const QString& description)
    {
        // The value comes before the description: the description change is what re-evaluates the
        // row and opens the next one.
        form.setBaseValue(i, value);
        form.setDescription(i, description);
    }
    // A new value typed and its key released.
    void typeNew(int i, const QString& value)
    {
        // Key-up after the value; on an empty box this marks the row as the unknown, as the row
        // enabling test shows.
        form.setNewValue(i, value);
        form.txtValor2_KeyUp(i);
    }
    QString newValue(int i) const { return form.row(i).data.newValue; }
    QStringList boxTexts() const { return boxes.texts(); }
    // Icons in the order the boxes were shown.
    QList<Icon> icons() const
    {
        QList<Icon> all;
        for (const FakeMessageBoxes::Shown& shown : boxes.shown)
            all.append(shown.icon);
        return all;
    }

    // messages is built from values and the form from all of these members, so they are declared
    // before form.
    AppValues values = portuguese();
    MessageTable messages{values};
    NumberText numbers{u',', u'.'};
    FakeMessageBoxes boxes;
    FakePrintTarget printer;
    // Every form in these tests reports through the shared boxes and printer fakes.
    RuleOfThreeForm form{messages, values, numbers, boxes, printer};
};

TEST_F(RuleOfThreeFormTest, FirstExample_TellsTheProblemFillingTheBoxesAndYesYesYesGivesTwentyClosets)
{
    // What the window holds while each box of the story is up.
    QStringList heldAtEachBox;
    // Runs while each box is up and records each row as base/new, joined by spaces.
    boxes.whileShown = [&] {
        QStringList held;
        for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i)
            held.append(form.row(i).data.baseValue + u'/' + form.row(i).data.newValue);
        heldAtEachBox.append(held.join(u' '));
    };
    // The user's own entries are overwritten.
    fillBase(0, u"3"_s, u"pedreiros"_s);
    fillBase(1, u"7"_s, u"paredes"_s);
    form.cmdExemplo_Click();

    // Nine boxes in order: four Information, one Question, three more Information and a closing
    // Exclamation.
    EXPECT_EQ((QList<Icon>{Icon::Information, Icon::Information, Icon::Information, Icon::Information,
                           Icon::Question, Icon::Information, Icon::Information, Icon::Information,
                           Icon::Exclamation}),
              icons());
    ASSERT_EQ(9, boxTexts().size());
    EXPECT_EQ(messages.TextoRecurso(179), boxTexts().at(0));
    EXPECT_EQ(messages.TextoRecurso(187), boxTexts().at(8));
    // Traced: the base values 8, 5, 6 and 12 appear one per box, then the new values 5, 10 and 8;
    // the unknown row 3 and rows 4 and 5 stay empty throughout.
    EXPECT_EQ((QStringList{
                  u"/ / / / / /"_s,
                  u"8/ / / / / /"_s,
                  u"8/ 5/ / / / /"_s,
                  u"8/ 5/ 6/ / / /"_s,
                  u"8/ 5/ 6/ 12/ / /"_s,
                  u"8/ 5/ 6/ 12/ / /"_s,
                  u"8/5 5/ 6/ 12/ / /"_s,
                  u"8/5 5/10 6/ 12/ / /"_s,
                  u"8/5 5/10 6/8 12/ / /"_s,
              }),
              heldAtEachBox);
    // Each box carries the window's Portuguese title, leading space included.
    for (const FakeMessageBoxes::Shown& shown : boxes.shown)
        EXPECT_EQ(u" Cálculo de Regra de Três"_s, shown.title);

    // Rows 0 to 3 filled and open below; rows 4 and 5 empty, their new values closed.
    const QStringList descriptions = {
        u"marceneiros"_s, u"dias trabalhados"_s, u"horas diária trabalhada"_s, u"armários"_s, QString(),
        QString()};
    // Rows 0 to 3 have their description mirrored and their new value box open; rows 4 and 5 stay
    // empty and closed.
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(descriptions[i], form.row(i).data.description);
        EXPECT_EQ(descriptions[i], form.row(i).data.mirror);
        EXPECT_EQ(i < 4, form.row(i).data.newValueEnabled);
        EXPECT_FALSE(form.row(i).baseEnabled) << "the unknown is chosen: the base data are locked";
    }
    EXPECT_TRUE(form.row(3).data.unknown);
    EXPECT_TRUE(form.calcularEnabled());
    EXPECT_FALSE(form.exemploEnabled());
    EXPECT_TRUE(form.exemplo2Enabled());
    // The pending focus goes to Calculate; -1 is the row for a control that is not in a row.
    EXPECT_EQ((RuleOfThreeForm::Focus{Control::cmdCalcular, -1}), form.takeFocus());

    boxes.shown.clear();
    boxes.whileShown = nullptr;
    // One Yes per known row marks carpenters, days and hours as direct.
    boxes.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    form.cmdCalcular_Click();
    EXPECT_EQ(u"20"_s, newValue(3));
    ASSERT_EQ(3, boxTexts().size());
    for (const QString& subject : {u"MARCENEIROS"_s, u"DIAS TRABALHADOS"_s, u"HORAS DIÁRIA TRABALHADA"_s})
        EXPECT_TRUE(boxTexts().join(u'\n').contains(u'"' + subject + u'"')) << subject.toStdString();
    // Each question ends with the unknown's description in quotes, here ARMÁRIOS.
    EXPECT_TRUE(boxTexts().at(0).endsWith(u"\"ARMÁRIOS\" ?"_s)) << boxTexts().at(0).toStdString();
    // Up arrows mark the rows answered Yes; the unknown row gets none.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Arrow::Up, form.row(i).arrow) << i;
    EXPECT_EQ(Arrow::None, form.row(3).arrow);
    EXPECT_FALSE(form.calcularEnabled());
    EXPECT_TRUE(form.imprimirEnabled());
    // The answers are kept for later recalculations, which the Recalculate test relies on.
    EXPECT_TRUE(form.answersKept());
    EXPECT_EQ((RuleOfThreeForm::Focus{Control::txtValor2, 3}), form.takeFocus());
}

TEST_F(RuleOfThreeFormTest, SecondExample_BuildsOnTheFirstAndNoNoYesGivesTenHours)
{
    // Run once straight after the first example and once after it has been calculated; the second
    // example must give the same window either way.
    for (const bool calculatedBetween : {false, true}) {
        SCOPED_TRACE(calculatedBetween ? "calculated between" : "straight after the first");
        // A fresh form for each pass; boxes is shared, so its record is cleared before the second
        // example.
        RuleOfThreeForm fresh{messages, values, numbers, boxes, printer};
        fresh.cmdExemplo_Click();
        if (calculatedBetween) {
            boxes.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
            fresh.cmdCalcular_Click();
            ASSERT_EQ(u"20"_s, fresh.row(3).data.newValue);
        }
        boxes.shown.clear();
        fresh.cmdExemplo2_Click();

        EXPECT_EQ((QList<Icon>{Icon::Question, Icon::Information, Icon::Information, Icon::Information,
                               Icon::Exclamation}),
                  icons());
        EXPECT_EQ(messages.TextoRecurso(192), boxTexts().value(0));
        EXPECT_EQ(messages.TextoRecurso(196), boxTexts().value(4));
        // The base data stay from the first example; the new values become 3, 12, none and 18,
        // with hours as the unknown.
        const QStringList base = {u"8"_s, u"5"_s, u"6"_s, u"12"_s, QString(), QString()};
        const QStringList fresh2 = {u"3"_s, u"12"_s, QString(), u"18"_s, QString(), QString()};
        for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
            EXPECT_EQ(base[i], fresh.row(i).data.baseValue) << i;
            EXPECT_EQ(fresh2[i], fresh.row(i).data.newValue) << i;
        }
        EXPECT_TRUE(fresh.row(2).data.unknown);
        EXPECT_FALSE(fresh.row(3).data.unknown);
        EXPECT_FALSE(fresh.answersKept()) << "a new unknown asks every question again";
        EXPECT_FALSE(fresh.exemplo2Enabled());
        EXPECT_FALSE(fresh.exemploEnabled());

        boxes.shown.clear();
        // No, No, Yes: carpenters and days are inverse and closets direct, giving 10 hours; the
        // questions follow row order and skip the unknown row 2, so the third one is about row 3.
        boxes.answers = {Answer::No, Answer::No, Answer::Yes};
        fresh.cmdCalcular_Click();
        EXPECT_EQ(u"10"_s, fresh.row(2).data.newValue);
        ASSERT_EQ(3, boxTexts().size());
        EXPECT_TRUE(boxTexts().at(2).contains(u"\"ARMÁRIOS\""_s)) << "the third question is about row 3";
        // Down arrows mark the inverse rows and Up the direct one.
        EXPECT_EQ(Arrow::Down, fresh.row(0).arrow);
        EXPECT_EQ(Arrow::Down, fresh.row(1).arrow);
        EXPECT_EQ(Arrow::None, fresh.row(2).arrow);
        EXPECT_EQ(Arrow::Up, fresh.row(3).arrow);
    }
}

// A window filled through its setters: the base rows in order, the new values of rows other than
// the unknown, and one answer per known row that takes part.
struct FormSolveCase {
    const char* name;
    std::vector<std::pair<QString, QString>> base; // value, description
    std::vector<QString> newValues;                // by row; the unknown's stays empty
    int unknown;
    QList<Answer> answers;
    QString expected;
};

TEST_F(RuleOfThreeFormTest, Calculate_DirectAndInverseRows)
{
    // The mixed case traced: both rows direct, 12 × 5/8 × 10/5 = 15. In the zero case, row 0's
    // base of 0 is direct, so no result is written, and Calculate still finishes.
    const std::vector<FormSolveCase> cases = {
        {"direct: twice the workers make twice the pieces",
         {{u"2"_s, u"pedreiros"_s}, {u"10"_s, u"peças"_s}},
         {u"4"_s, QString()},
         1,
         {Answer::Yes},
         u"20"_s},
        {"inverse: twice the workers take half the days",
         {{u"2"_s, u"pedreiros"_s}, {u"10"_s, u"dias"_s}},
         {u"4"_s, QString()},
         1,
         {Answer::No},
         u"5"_s},
        {"a third keeps four decimals",
         {{u"3"_s, u"caixas"_s}, {u"1"_s, u"quilos"_s}},
         {u"1"_s, QString()},
         1,
         {Answer::Yes},
         u"0,3333"_s},
        {"decimal values",
         {{u"2,5"_s, u"litros"_s}, {u"10"_s, u"reais"_s}},
         {u"1,25"_s, QString()},
         1,
         {Answer::Yes},
         u"5"_s},
        {"mixed rows in one rule: 8 men, 5 days, 12 closets; 5 men, 10 days",
         {{u"8"_s, u"homens"_s}, {u"5"_s, u"dias"_s}, {u"12"_s, u"armários"_s}},
         {u"5"_s, u"10"_s, QString()},
         2,
         {Answer::Yes, Answer::Yes},
         u"15"_s},
        {"a row without a description takes no part",
         {{u"2"_s, u"pedreiros"_s}, {u"10"_s, u"peças"_s}, {u"7"_s, QString()}},
         {u"4"_s, QString(), u"700"_s},
         1,
         {Answer::Yes},
         u"20"_s},
        {"a direct row of base value zero: no result, nothing crashes",
         {{u"0"_s, u"pedreiros"_s}, {u"10"_s, u"peças"_s}, {u"3"_s, u"dias"_s}},
         {QString(), QString(), u"6"_s},
         1,
         {Answer::Yes, Answer::Yes},
         QString()},
        {"an inverse row of new value zero: no result",
         {{u"2"_s, u"pedreiros"_s}, {u"10"_s, u"dias"_s}},
         {u"0"_s, QString()},
         1,
         {Answer::No},
         QString()},
    };
    for (const FormSolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        RuleOfThreeForm rule{messages, values, numbers, boxes, printer};
        // Descriptions go through setDescription even when meant empty, so the description change
        // runs for every row.
        for (size_t i = 0; i < c.base.size(); ++i) {
            rule.setBaseValue(int(i), c.base[i].first);
            rule.setDescription(int(i), c.base[i].second.isEmpty() ? u"x"_s : c.base[i].second);
            if (c.base[i].second.isEmpty())
                rule.setDescription(int(i), QString()); // typed and taken back: the row stays open
        }
        for (size_t i = 0; i < c.newValues.size(); ++i) {
            if (int(i) != c.unknown)
                rule.setNewValue(int(i), c.newValues[i]);
        }
        // Key-up on the unknown's empty box marks it, the way the user would.
        rule.txtValor2_KeyUp(c.unknown);
        boxes.shown.clear();
        boxes.answers = c.answers;
        rule.cmdCalcular_Click();
        // One question per known row that takes part; the row without a description is never asked
        // about.
        EXPECT_EQ(c.answers.size(), boxes.shown.size()) << boxTexts().join(u" | ").toStdString();
        EXPECT_EQ(c.expected, rule.row(c.unknown).data.newValue);
        // With or without a result the calculation is done: printing is offered.
        EXPECT_FALSE(rule.calcularEnabled());
        EXPECT_TRUE(rule.imprimirEnabled());
    }
}

TEST_F(RuleOfThreeFormTest, Recalculate_ReusesTheAnswersUntilAnotherUnknownIsChosen)
{
    // 2 workers take 10 days; with 4 workers, answered inverse: 10 × 2/4 = 5.
    fillBase(0, u"2"_s, u"pedreiros"_s);
    fillBase(1, u"10"_s, u"dias"_s);
    typeNew(0, u"4"_s);
    typeNew(1, QString());
    boxes.answers = {Answer::No};
    form.cmdCalcular_Click();
    ASSERT_EQ(u"5"_s, newValue(1));

    // A changed new value re-arms Calculate; the arrows shown answer again.
    boxes.shown.clear();
    // With 5 workers the kept No is reused without any box: 10 × 2/5 = 4.
    typeNew(0, u"5"_s);
    EXPECT_TRUE(form.calcularEnabled());
    EXPECT_FALSE(form.imprimirEnabled());
    form.cmdCalcular_Click();
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxTexts().join(u" | ").toStdString();
    EXPECT_EQ(u"4"_s, newValue(1));

    // Row 0 made the unknown: every question is asked again.
    form.setNewValue(0, QString());
    form.setUnknown(0);
    form.setNewValue(1, u"4"_s);
    boxes.answers = {Answer::No};
    form.cmdCalcular_Click();
    EXPECT_EQ(1, boxes.shown.size());
    EXPECT_EQ(u"5"_s, newValue(0));
}

TEST_F(RuleOfThreeFormTest, Cancel_StopsKeepingTheAnswersGiven)
{
    fillBase(0, u"2"_s, u"pedreiros"_s);
    fillBase(1, u"10"_s, u"dias"_s);
    fillBase(2, u"3"_s, u"paredes"_s);
    typeNew(0, u"4"_s);
    typeNew(1, u"9"_s);
    form.setNewValue(2, u"99"_s); // typed into the unknown's box, then the row chosen
    form.setUnknown(2);
    // Yes for row 0, then Cancel at the row 1 question; a third box follows with an Exclamation
    // icon.
    boxes.answers = {Answer::Yes, Answer::Cancel};
    form.cmdCalcular_Click();

    EXPECT_EQ(messages.TextoRecurso(30), boxTexts().value(2));
    EXPECT_EQ(Icon::Exclamation, boxes.shown.value(2).icon);
    EXPECT_EQ(Arrow::Up, form.row(0).arrow);
    EXPECT_EQ(Arrow::None, form.row(1).arrow);
    // The unknown's box ends empty; the 99 typed into it is gone.
    EXPECT_EQ(QString(), newValue(2)) << "row 0 was processed before the cancel";
    EXPECT_FALSE(form.answersKept());
    EXPECT_TRUE(form.calcularEnabled());
    EXPECT_FALSE(form.imprimirEnabled());
}

TEST_F(RuleOfThreeFormTest, Calculate_ReportsWhatIsMissingAndWhereTheFocusGoes)
{
    struct Case {
        const char* name;
        std::function<void(RuleOfThreeForm&)> fill;
        int group;
        RuleOfThreeForm::Focus focus;
    };
    // Each case fills a fresh window and expects exactly one Exclamation box with the group's
    // text, the given focus request, and Print still off; an empty Focus means no focus request.
    const std::vector<Case> cases = {
        {"no base values", [](RuleOfThreeForm&) {}, 197, {Control::txtValor, 0}},
        {"row 1 empty though row 2 holds a value",
         [](RuleOfThreeForm& f) {
             f.setBaseValue(0, u"2"_s);
             f.setDescription(0, u"a"_s);
             f.setDescription(1, u"b"_s);
             f.setBaseValue(2, u"5"_s);
             f.setDescription(2, u"c"_s);
         },
         197,
         {Control::txtValor, 0}},
        {"a new value missing outside the unknown",
         [](RuleOfThreeForm& f) {
             f.setBaseValue(0, u"2"_s);
             f.setDescription(0, u"a"_s);
             f.setBaseValue(1, u"3"_s);
             f.setDescription(1, u"b"_s);
             f.setUnknown(1);
         },
         199,
         {Control::txtValor2, 0}},
        {"only one positive base value",
         [](RuleOfThreeForm& f) {
             f.setBaseValue(0, u"2"_s);
             f.setDescription(0, u"a"_s);
             f.setBaseValue(1, u"0"_s);
             f.setNewValue(0, u"1"_s);
             f.setUnknown(1);
         },
         200,
         {}},
        {"a value typed into the unknown's own box clears its mark",
         [](RuleOfThreeForm& f) {
             f.setBaseValue(0, u"2"_s);
             f.setDescription(0, u"a"_s);
             f.setBaseValue(1, u"3"_s);
             f.setDescription(1, u"b"_s);
             f.setNewValue(0, u"1"_s);
             // Key-up on row 1's empty box marks it unknown; typing 7 and releasing again clears
             // the mark, so no row is unknown.
             f.txtValor2_KeyUp(1);
             f.setNewValue(1, u"7"_s);
             f.txtValor2_KeyUp(1);
         },
         201,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        RuleOfThreeForm rule{messages, values, numbers, boxes, printer};
        c.fill(rule);
        rule.cmdCalcular_Click();
        ASSERT_EQ(1, boxes.shown.size());
        EXPECT_EQ(messages.TextoRecurso(c.group), boxTexts().at(0));
        EXPECT_EQ(Icon::Exclamation, boxes.shown.at(0).icon);
        EXPECT_EQ(c.focus, rule.takeFocus());
        EXPECT_FALSE(rule.imprimirEnabled());
    }
}

TEST_F(RuleOfThreeFormTest, RowEnabling_FollowsTheDescriptionsChange)
{
    // A description typed before its value opens the next row.
    form.setDescription(0, u"marceneiros"_s);
    EXPECT_TRUE(form.row(1).baseEnabled);
    EXPECT_TRUE(form.row(0).data.newValueEnabled);
    EXPECT_TRUE(form.row(0).optionEnabled);
    EXPECT_EQ(u"marceneiros"_s, form.row(0).data.mirror);

    // A base value of zero closes the next row on the description's next change and empties the
    // row's new value and mirror; the next row keeps what it holds.
    form.setNewValue(0, u"5"_s);
    fillBase(1, u"4"_s, u"dias"_s);
    form.setBaseValue(0, u"0"_s);
    EXPECT_TRUE(form.row(1).baseEnabled) << "a base value alone does not re-evaluate its row";
    form.setDescription(0, u"marceneiro"_s);
    EXPECT_FALSE(form.row(1).baseEnabled);
    EXPECT_FALSE(form.row(0).data.newValueEnabled);
    EXPECT_FALSE(form.row(0).optionEnabled);
    EXPECT_EQ(QString(), form.row(0).data.newValue);
    EXPECT_EQ(QString(), form.row(0).data.mirror);
    EXPECT_EQ(u"dias"_s, form.row(1).data.description);
    EXPECT_TRUE(form.row(2).baseEnabled) << "rows after the next are left alone";

    // A base value that is no number is emptied.
    form.setBaseValue(0, u"12a"_s);
    form.setDescription(0, u"marceneiros"_s);
    EXPECT_EQ(QString(), form.row(0).data.baseValue);
    EXPECT_TRUE(form.row(1).baseEnabled);

    // Any key released in an empty new value box makes it the unknown and locks the base data.
    form.txtValor2_KeyUp(0);
    EXPECT_TRUE(form.row(0).data.unknown);
    for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i)
        EXPECT_FALSE(form.row(i).baseEnabled) << i;
}

TEST_F(RuleOfThreeFormTest, ValueKeys_TakeDigitsAndOneDecimalSymbol)
{
    struct Case {
        const char* box;
        char typed;
        QChar decimalSymbol;
        QChar expected; // null: discarded
    };
    // With a decimal comma both . and , give a comma, and with a dot both give a dot; a second
    // decimal symbol, a sign, a letter or a space gives the null QChar.
    const std::vector<Case> cases = {
        {"12", '3', u',', u'3'}, {"12", '.', u',', u','}, {"12", ',', u',', u','}, {"1,2", ',', u',', {}},
        {"1,2", '.', u',', {}},  {"12", '.', u'.', u'.'}, {"12", ',', u'.', u'.'}, {"1.2", ',', u'.', {}},
        {"12", '-', u',', {}},   {"12", 'a', u',', {}},   {"12", ' ', u',', {}},   {"", '+', u'.', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " + " + c.typed);
        // filterValueKey takes the box text so far, the typed key and the decimal symbol.
        EXPECT_EQ(c.expected, RuleOfThreeForm::filterValueKey(QString::fromLatin1(c.box),
                                                              QChar::fromLatin1(c.typed), c.decimalSymbol));
    }
}

TEST_F(RuleOfThreeFormTest, Print_SendsTheWindowsValuesAndSaysSo)
{
    // Printing follows the solved first example, so the result 20 is present.
    form.cmdExemplo_Click();
    boxes.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    form.cmdCalcular_Click();
    boxes.shown.clear();
    EXPECT_TRUE(form.cmdImprimir_Click());
    ASSERT_EQ(1u, printer.documents.size());
    QStringList printed;
    // Only Page parts carry texts; other parts are skipped.
    for (const PrintDocument::Part& part : printer.documents.front().parts()) {
        if (const auto* page = std::get_if<PrintDocument::Page>(&part)) {
            for (const PrintDocument::Text& text : page->texts)
                printed.append(text.text);
        }
    }
    // Headings, base data, a description and the result must each be printed as a separate text.
    for (const QString& expected : {u"DADOS BASE"_s, u"ENCONTRAR"_s, u"8"_s, u"marceneiros"_s, u"12"_s,
                                    u"armários"_s, u"20"_s, u"horas diária trabalhada"_s})
        EXPECT_TRUE(printed.contains(expected))
            << expected.toStdString() << " not in " << printed.join(u" | ").toStdString();
    EXPECT_EQ(messages.TextoRecurso(16), boxTexts().value(0));
    EXPECT_EQ(Icon::Information, boxes.shown.value(0).icon);

    // A printer that fails: the critical message with its reason; the window is to close.
    boxes.shown.clear();
    // The fake printer fails with this English reason; the box shows the message group's text and
    // then the reason in Portuguese after a blank line.
    printer.result = {false, u"No default printer is set up."_s};
    EXPECT_FALSE(form.cmdImprimir_Click());
    ASSERT_EQ(1, boxes.shown.size());
    EXPECT_EQ(Icon::Critical, boxes.shown.at(0).icon);
    EXPECT_TRUE(boxTexts().at(0).startsWith(messages.TextoRecurso(17)));
    EXPECT_TRUE(boxTexts().at(0).endsWith(u"\n\nNenhuma impressora padrão está configurada."_s))
        << "the reason in the window's language";
}

TEST_F(RuleOfThreeFormTest, Captions_FollowTheLanguage)
{
    struct Case {
        quint8 language;
        const char* window;
        const char* example;
        const char* unknown;
    };
    // Languages 1 and 2 share the unknown label; for language 4 only that label is checked.
    for (const Case& c : std::vector<Case>{{1, " Cálculo de Regra de Três", "Exemplo &1", "I&ncógnita"},
                                           {2, " Rule of Three Calculation", "Example &1", "I&ncógnita"},
                                           {4, nullptr, nullptr, "I&nconnue"}}) {
        SCOPED_TRACE(int(c.language));
        // Idioma is changed on the fixture's values before each form is built.
        values.Idioma = c.language;
        const RuleOfThreeForm rule{messages, values, numbers, boxes, printer};
        if (c.window) {
            EXPECT_EQ(QString::fromUtf8(c.window), rule.captions().window);
            EXPECT_EQ(QString::fromUtf8(c.example), rule.captions().cmdExemplo);
        }
        EXPECT_EQ(QString::fromUtf8(c.unknown), rule.captions().lblIncognita);
    }
}

// The description boxes take 25 characters: an example's description longer than that would
// reach the window cut short ("heures de travail par jou").
TEST_F(RuleOfThreeFormTest, TheExamplesDescriptionsFitTheirBoxesInEveryLanguage)
{
    // Each language's first example must leave every row's description within the 25 characters of
    // its box.
    constexpr int kDescriptionBox = 25;
    for (quint8 language : {1, 2, 3, 4}) {
        SCOPED_TRACE(int(language));
        values.Idioma = language;
        RuleOfThreeForm rule{messages, values, numbers, boxes, printer};
        rule.cmdExemplo_Click();
        for (int i = 0; i < RuleOfThreeForm::kRowCount; ++i) {
            const QString description = rule.row(i).data.description;
            EXPECT_LE(description.size(), kDescriptionBox) << description.toStdString();
        }
    }
}

} // namespace

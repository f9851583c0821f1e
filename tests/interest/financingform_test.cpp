/*
 * Exercises FinancingForm through the fixture's language 1, decimal comma and clock stopped on
 * 01/03/2026. Each test builds a form, calls Form_Load, and then drives it through setText, the
 * key handlers and the button handlers. It checks the boxes, the calculated state and the message
 * boxes shown. The plan is only written to the calculator's tape by Form_QueryUnload, and
 * promissory notes are asked through the services' note requests.
 */
#include "interest/financingfixture.h"

#include "interest/interestmessages.h"

#include <functional>
#include <vector>

namespace
{

using Box = FinancingForm::Box;

class FinancingFormTest : public FinancingFixture
{
protected:
    // Language 1 shows the Portuguese messages the refusal cases expect.
    FinancingFormTest() : FinancingFixture(1) {}

    FinancingForm& load(FinancingVariant variant)
    {
        // A new form replaces any earlier one; these services carry no note requests.
        form = std::make_unique<FinancingForm>(variant, formServices());
        form->Form_Load();
        return *form;
    }

    // Types text into the box as the keyboard does: each character through the window's and the
    // box's key rules, then the change of the box.
    void typeInto(Box box, const char* text)
    {
        for (const char* c = text; *c; ++c) {
            // The window's key rule may change the key, such as a full stop into the comma, before
            // the box's rule sees it.
            const FinancingForm::WindowKey key = form->Form_KeyPress(static_cast<unsigned char>(*c));
            const QString current = form->text(box);
            // The box rule gets the current text with no selection and answers 8 for Backspace, 0
            // for a refused key, or the character to add.
            const int typed = form->boxKeyPress(box, key.keyAscii, current, 0);
            if (typed == 8)
                form->setText(box, current.left(current.size() - 1));
            else if (typed != 0)
                form->setText(box, current + QChar(typed));
        }
    }

    std::unique_ptr<FinancingForm> form;
};

TEST_F(FinancingFormTest, TheVariantFollowsTheLanguageAndTheDateOrder)
{
    struct Case {
        int idioma;
        const char* formatoData;
        FinancingVariant expected;
    };
    // Only language 1 with day-first dates gets frmJuro2; every other pair gets frmJuro.
    const std::vector<Case> cases = {
        {1, "dd/mm/yyyy", FinancingVariant::Juro2}, {1, "mm/dd/yyyy", FinancingVariant::Juro},
        {2, "dd/mm/yyyy", FinancingVariant::Juro},  {3, "dd/mm/yyyy", FinancingVariant::Juro},
        {4, "dd/mm/yyyy", FinancingVariant::Juro},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idioma << " " << c.formatoData);
        EXPECT_EQ(financingVariantFor(c.idioma, QString::fromLatin1(c.formatoData)), c.expected);
    }
}

// The days to the first instalment and the "paid at once" tick follow each other, and frmJuro2
// shows the first instalment's date from them.
TEST_F(FinancingFormTest, DaysAndPaidAtOnceFollowEachOther)
{
    load(FinancingVariant::Juro2);
    EXPECT_EQ(form->text(Box::txtDias), QStringLiteral("30"));
    EXPECT_EQ(form->text(Box::txtData1Parcela), QStringLiteral("31/03/2026")) << "today plus 30 days at load";

    struct Step {
        const char* what;
        std::function<void()> act;
        const char* dias;
        bool ticked;
        const char* date;
    };
    // The steps run in order on the same form, each starting from the state the last left. "00" is
    // read as zero, which ticks the box and rewrites it as "0". The first date is today plus the
    // days, so 7 gives 08/03/2026. An empty box unticks without moving the date.
    const std::vector<Step> steps = {
        {"00 ticks the box, which leaves 0", [&] { form->setText(Box::txtDias, QStringLiteral("00")); }, "0",
         true, "01/03/2026"},
        {"7 unticks it", [&] { form->setText(Box::txtDias, QStringLiteral("7")); }, "7", false, "08/03/2026"},
        {"an empty box unticks and keeps the date", [&] { form->setText(Box::txtDias, QString()); }, "",
         false, "08/03/2026"},
        {"ticking writes 0", [&] { form->setChkVista(true); }, "0", true, "01/03/2026"},
        {"unticking by hand leaves 0", [&] { form->setChkVista(false); }, "0", false, "01/03/2026"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(form->text(Box::txtDias), QString::fromLatin1(s.dias));
        EXPECT_EQ(form->chkVista(), s.ticked);
        EXPECT_EQ(form->text(Box::txtData1Parcela), QString::fromLatin1(s.date));
    }
}

TEST_F(FinancingFormTest, APositiveRateOrInstalmentEmptiesTheOther)
{
    struct Case {
        Box typed;
        const char* text;
        Box other;
        bool emptied;
    };
    // A rate counts as positive only after rounding to two decimals, so "0,004" leaves the
    // instalment alone.
    const std::vector<Case> cases = {
        {Box::txtJuroAp, "2", Box::txtValPrest, true},      {Box::txtJuroAp, "0", Box::txtValPrest, false},
        {Box::txtJuroAp, "0,004", Box::txtValPrest, false}, // rounds to 0,00
        {Box::txtValPrest, "150", Box::txtJuroAp, true},    {Box::txtValPrest, "0", Box::txtJuroAp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << FinancingForm::name(c.typed).toStdString() << " = " << c.text);
        load(FinancingVariant::Juro);
        // The other box is filled first, so only the typed box's rule can empty it.
        form->setText(c.other, QStringLiteral("9"));
        form->setText(c.typed, QString::fromLatin1(c.text));
        EXPECT_EQ(form->text(c.other).isEmpty(), c.emptied);
    }
}

TEST_F(FinancingFormTest, CountsAboveTheirBoundsAreRefusedAtOnce)
{
    struct Case {
        Box box;
        const char* text;
        bool refused;
        const char* message;
    };
    // More than 250 instalments or a due day above 28 empties the box and shows one critical
    // message titled with the window's caption. Zero instalments passes this check.
    const std::vector<Case> cases = {
        {Box::txtParcelas, "251", true, "Digite a quantidade de parcelas entre 01 e 250"},
        {Box::txtParcelas, "250", false, ""},
        {Box::txtParcelas, "0", false, ""},
        {Box::txtDiaVct, "29", true, "Digite o dia do vencimento entre 01 e 28"},
        {Box::txtDiaVct, "28", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << FinancingForm::name(c.box).toStdString() << " = " << c.text);
        load(FinancingVariant::Juro2);
        boxes.shown.clear();
        form->setText(c.box, QString::fromLatin1(c.text));
        EXPECT_EQ(form->text(c.box).isEmpty(), c.refused);
        if (c.refused) {
            ASSERT_EQ(boxes.shown.size(), 1) << "one message, the emptied box shows none";
            EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Critical);
            EXPECT_EQ(boxes.shown[0].title, form->caption());
        } else {
            EXPECT_TRUE(boxes.shown.isEmpty());
        }
    }
}

TEST_F(FinancingFormTest, TypingKeepsToTheBoxesKeyRules)
{
    struct Case {
        Box box;
        const char* typed;
        const char* shown;
    };
    // Typed lengths are at most three for instalments, two for days and twenty for the cash value;
    // the rate has no limit.
    const std::vector<Case> cases = {
        {Box::txtValVista, "12.5", "12,5"},  // a full stop arrives as the comma
        {Box::txtValVista, "1,2,3", "1,23"}, // one separator per number
        {Box::txtJuroAp, "1a -2", "12"},     // no letter, sign or blank
        {Box::txtParcelas, "1,2", "12"},     // whole numbers only
        {Box::txtParcelas, "1234", "123"},   // at most three
        {Box::txtDias, "456", "45"},         // at most two
        {Box::txtValVista, "123456789012345678901", "12345678901234567890"},
        {Box::txtJuroAp, "1234567890123", "1234567890123"}, // no limit
        {Box::txtValVista, "12\b3", "13"},                  // Backspace passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << FinancingForm::name(c.box).toStdString() << " <- " << c.typed);
        load(FinancingVariant::Juro);
        // Cleared first because loading fills some boxes, such as 30 days.
        form->setText(c.box, QString());
        typeInto(c.box, c.typed);
        EXPECT_EQ(form->text(c.box), QString::fromLatin1(c.shown));
    }
}

TEST_F(FinancingFormTest, LengthLimitsHoldForTypingOnly)
{
    load(FinancingVariant::Juro);
    form->setText(Box::txtDias, QStringLiteral("1234"));
    EXPECT_EQ(form->text(Box::txtDias), QStringLiteral("1234")) << "a rule or calculation writes any length";
    // The two selected characters of "12" are replaced by the key, so the two-character limit lets
    // it through.
    EXPECT_EQ(form->boxKeyPress(Box::txtDias, '5', QStringLiteral("12"), 2), '5')
        << "a selection is replaced";
}

TEST_F(FinancingFormTest, LeavingAMoneyBoxWritesItAsMoney)
{
    struct Case {
        Box box;
        const char* text;
        const char* after;
    };
    // An empty or unreadable cash value becomes 0,00, while the instalment and first-instalment
    // boxes stay empty. "99,999" rounds up to 100,00.
    const std::vector<Case> cases = {
        {Box::txtValVista, "1234,5", "1.234,50"}, {Box::txtValVista, "", "0,00"},
        {Box::txtValVista, "abc", "0,00"},        {Box::txtValPrest, "", ""},
        {Box::txtValPrest, "99,999", "100,00"},   {Box::txt1Parcela, "", ""},
        {Box::txt1Parcela, "300", "300,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << FinancingForm::name(c.box).toStdString() << " = " << c.text);
        load(FinancingVariant::Juro2);
        form->setText(c.box, QString::fromLatin1(c.text));
        form->lostFocus(c.box);
        EXPECT_EQ(form->text(c.box), QString::fromLatin1(c.after));
    }
}

TEST_F(FinancingFormTest, EditingTheInstalmentForgetsAFirstInstalmentThatOnlyRepeatedIt)
{
    load(FinancingVariant::Juro2);
    form->setText(Box::txtValPrest, QStringLiteral("100,00"));
    form->setText(Box::txt1Parcela, QStringLiteral("100,00"));
    // The first instalment is cleared only while it equals the instalment; 250,00 survives the
    // same key.
    form->txtValPrest_KeyDown();
    EXPECT_EQ(form->text(Box::txt1Parcela), QString());

    form->setText(Box::txt1Parcela, QStringLiteral("250,00"));
    form->txtValPrest_KeyDown();
    EXPECT_EQ(form->text(Box::txt1Parcela), QStringLiteral("250,00"));
}

// After a calculation only an untouched window writes its plan when it closes.
TEST_F(FinancingFormTest, AnyEditAfterTheCalculationLosesThePlan)
{
    const std::vector<std::pair<const char*, std::function<void(FinancingForm&)>>> edits = {
        {"nothing", [](FinancingForm&) {}},
        {"value", [](FinancingForm& f) { f.setText(Box::txtValVista, QStringLiteral("2000")); }},
        {"days", [](FinancingForm& f) { f.setText(Box::txtDias, QStringLiteral("15")); }},
        {"tick", [](FinancingForm& f) { f.setChkVista(true); }},
        {"due day", [](FinancingForm& f) { f.setText(Box::txtDiaVct, QStringLiteral("10")); }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // Each round starts from a cleared tape and calculates 1000 in 3 instalments at 2% before
        // one edit.
        calculator->mnuLimpar_Click();
        const QString before = tape();
        load(FinancingVariant::Juro2);
        form->setText(Box::txtValVista, QStringLiteral("1000"));
        form->setText(Box::txtParcelas, QStringLiteral("3"));
        form->setText(Box::txtJuroAp, QStringLiteral("2"));
        EXPECT_EQ(form->cmdCalcular_Click(), InstalmentSolver::Focus::cmdCalcular);
        ASSERT_EQ(form->calculatedState(), QStringLiteral("ok"));
        EXPECT_EQ(form->progressMark(), QString());
        edit(*form);
        const bool kept = std::string(name) == "nothing";
        EXPECT_EQ(form->calculatedState().isEmpty(), !kept);
        // Closing once writes the plan only if the state is still "ok"; the second close must not
        // write it again.
        form->Form_QueryUnload();
        EXPECT_EQ(tape() != before, kept);
        form->Form_QueryUnload();
        EXPECT_EQ(tape().count(QStringLiteral("VALOR FINAL")), kept ? 1 : 0) << "the plan goes on once";
    }
}

// Every language's labels keep the tape's columns: each line of the plan and of the savings
// block is 26 characters (the empty lines of the totals apart).
TEST_F(FinancingFormTest, EveryLanguagesBlocksKeepTheTapesColumns)
{
    for (int idioma = 1; idioma <= 4; ++idioma) {
        for (const FinancingVariant variant : {FinancingVariant::Juro, FinancingVariant::Juro2}) {
            // frmJuro2 is checked in language 1 only, the one language financingVariantFor gives
            // it.
            if (variant == FinancingVariant::Juro2 && idioma != 1)
                continue;
            SCOPED_TRACE(testing::Message()
                         << "language " << idioma << (variant == FinancingVariant::Juro2 ? " frmJuro2" : ""));
            values.Idioma = static_cast<quint8>(idioma);
            calculator->mnuLimpar_Click();
            load(variant);
            form->setText(Box::txtValVista, QStringLiteral("123456,78"));
            form->setText(Box::txtParcelas, QStringLiteral("12"));
            form->setText(Box::txtDias, QStringLiteral("45"));
            form->setText(Box::txtJuroAp, QStringLiteral("1,75"));
            if (variant == FinancingVariant::Juro2)
                form->setText(Box::txtDiaVct, QStringLiteral("10"));
            form->cmdCalcular_Click();
            ASSERT_EQ(form->calculatedState(), QStringLiteral("ok"));
            form->Form_QueryUnload();
            load(variant);
            // Scripted answers for the capitalisation's questions: a value, a rate, a start date
            // and days.
            boxes.inputs = {QStringLiteral("1000"), QStringLiteral("3"), QStringLiteral("01/03/2026"),
                            QStringLiteral("45")};
            ASSERT_EQ(form->cmdCapitalizar_Click(), FinancingForm::After::Close);

            QStringList lines = tape().split(QStringLiteral("\r\n"));
            // The tape ends with CR LF, so the split leaves one empty last element.
            ASSERT_EQ(lines.takeLast(), QString()) << "the tape ends with CR LF";
            EXPECT_GT(lines.size(), 60);
            for (const QString& line : lines) {
                if (!line.isEmpty()) {
                    EXPECT_EQ(line.size(), TapeLine::kWidth) << "\"" << line.toStdString() << "\"";
                }
            }
        }
    }
}

TEST_F(FinancingFormTest, ARefusedCalculationTellsWhyAndMarksNothing)
{
    load(FinancingVariant::Juro);
    form->setText(Box::txtParcelas, QStringLiteral("3"));
    // With instalments but no value the calculation is refused and points the focus back at the
    // value box.
    EXPECT_EQ(form->cmdCalcular_Click(), InstalmentSolver::Focus::txtValVista);
    EXPECT_EQ(form->calculatedState(), QString());
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, messages->TextoRecurso(InterestMessages::kNoValue));
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
}

TEST_F(FinancingFormTest, NotesAreAskedOnePerInstalmentWithTheirDueDates)
{
    // Passing true puts the fake note requests into the services, so Command1 can ask for notes.
    form = std::make_unique<FinancingForm>(FinancingVariant::Juro2, formServices(true));
    form->Form_Load();
    // Before a calculation Command1 only shows an exclamation message.
    form->Command1_Click();
    ASSERT_EQ(boxes.shown.size(), 1) << "nothing to print before a calculation";
    EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_TRUE(notes.notes.isEmpty());

    form->setText(Box::txtValVista, QStringLiteral("400"));
    form->setText(Box::txtParcelas, QStringLiteral("3"));
    form->setText(Box::txtValPrest, QStringLiteral("100"));
    form->setText(Box::txt1Parcela, QStringLiteral("250"));
    form->cmdCalcular_Click();
    ASSERT_EQ(form->calculatedState(), QStringLiteral("ok"));
    form->Command1_Click();
    ASSERT_EQ(notes.notes.size(), 3);
    // The first date is today plus the loaded 30 days, and the next two follow every 30 days. The
    // first note carries the first instalment of 250, the rest the instalment of 100, with "***"
    // before the amount.
    const QDate dates[] = {QDate(2026, 3, 31), QDate(2026, 4, 30), QDate(2026, 5, 30)};
    const char* values[] = {"***250,00", "***100,00", "***100,00"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(notes.notes[i].Vencimento, dates[i]);
        EXPECT_EQ(notes.notes[i].txtValor, QString::fromLatin1(values[i]));
        EXPECT_TRUE(notes.notes[i].Tag.startsWith(QLatin1Char('('))) << notes.notes[i].Tag.toStdString();
    }
    // The Tag holds the amount in words, in parentheses.
    EXPECT_EQ(notes.notes[0].Tag, QStringLiteral("(DUZENTOS E CINQUENTA REAIS)"));
}

TEST_F(FinancingFormTest, NoFurtherNoteOpensOnceTheCalculatorHasClosed)
{
    form = std::make_unique<FinancingForm>(FinancingVariant::Juro2, formServices(true));
    form->Form_Load();
    form->setText(Box::txtValVista, QStringLiteral("400"));
    form->setText(Box::txtParcelas, QStringLiteral("3"));
    form->setText(Box::txtValPrest, QStringLiteral("100"));
    form->setText(Box::txt1Parcela, QStringLiteral("250"));
    form->cmdCalcular_Click();
    ASSERT_EQ(form->calculatedState(), QStringLiteral("ok"));
    // The end of the run closes the calculator while its first note is up.
    notes.whileShown = [this] { form->Form_QueryUnload(); };
    form->Command1_Click();
    EXPECT_EQ(notes.notes.size(), 1);
    EXPECT_TRUE(form->unloaded());
}

} // namespace

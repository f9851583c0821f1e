/*
 * Drives UnitConverterForm the way its controls would: typing a value, choosing a unit, focusing
 * the unit list, leaving the value box, and pressing Enter on a result row. The form is built over
 * the shared NumberText plus fake clipboard and message-box objects, which record what it copies
 * and shows. Each change of value or unit recomputes the visible rows, and the tests read them
 * back through results(). Filtering of typed keys is checked separately through the static
 * acceptsValueKey.
 */
#include "tools/unitconverterform.h"

#include "platform/numbertext.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

class UnitConverterFormTest : public ::testing::Test
{
protected:
    // Flattens each row to "caption=value" so a whole screen of results compares in one assertion.
    QStringList shown() const
    {
        QStringList rows;
        for (const UnitConverter::Result& result : form.results())
            rows.append(result.caption + u'=' + result.value);
        return rows;
    }

    NumberText numbers{u',', u'.'};
    FakeClipboard clipboard;
    FakeMessageBoxes boxes;
    // Declared after the objects it is built from, since members are constructed in declaration
    // order.
    UnitConverterForm form{numbers, clipboard, boxes};
};

TEST_F(UnitConverterFormTest, Conversion_FollowsEveryChangeOfValueAndUnit)
{
    // A value typed while no unit is chosen shows nothing; the list taking the focus chooses Bar.
    form.setValue(u"1,5"_s);
    EXPECT_TRUE(form.results().isEmpty());
    // With no unit chosen yet, focusing the list picks the first unit, Bar, and converts the value
    // already typed.
    form.lstTipo_GotFocus();
    EXPECT_EQ(0, form.unit());
    EXPECT_EQ((QStringList{u"&PSI=21,755655"_s, u"&KiloPascal (Kpa)=150,000890094"_s,
                           u"&Pascal (Pa)=150.000,890094"_s}),
              shown());

    // The list's focus again keeps the unit chosen.
    form.selectUnit(32);
    form.lstTipo_GotFocus();
    EXPECT_EQ(32, form.unit());

    // Every keystroke converts again; an empty or half-typed value shows no rows at all.
    const std::vector<std::pair<QString, QStringList>> steps = {
        {u"1"_s,
         {u"&Metros (M)=0,0254"_s, u"&Centímetros (cm)=2,54"_s, u"&Milímetros (mm)=25,4"_s,
          u"P&és (feet)=0,0833333333"_s}},
        {QString(), {}},
        {u","_s, {}},
        {u"12"_s,
         {u"&Metros (M)=0,3048"_s, u"&Centímetros (cm)=30,48"_s, u"&Milímetros (mm)=304,8"_s,
          u"P&és (feet)=1,"_s}},
    };
    for (const auto& [value, rows] : steps) {
        SCOPED_TRACE(value.toStdString());
        form.setValue(value);
        EXPECT_EQ(rows, shown());
    }

    // From four rows to one: the others go.
    form.selectUnit(8);
    // Switching to unit 8 with 12 still typed gives 12 × 9/5 + 32 = 53.6, and only that one row
    // remains.
    EXPECT_EQ((QStringList{u"&Graus Fahrenheit=53,6"_s}), shown());
}

TEST_F(UnitConverterFormTest, LeavingTheValue_GroupsItAndTheResultsStay)
{
    form.selectUnit(20);
    form.setValue(u"1234,5"_s);
    const QStringList before = shown();
    // Leaving the box regroups the text to "1.234,5". The same number is read back, so the rows do
    // not change.
    form.txtValor1_LostFocus();
    EXPECT_EQ(u"1.234,5"_s, form.value());
    EXPECT_EQ(before, shown());
    form.setValue(u"12"_s);
    form.txtValor1_LostFocus();
    EXPECT_EQ(u"12,"_s, form.value());
}

TEST_F(UnitConverterFormTest, EnterOnAResult_CopiesItsSentenceAndSaysSo)
{
    form.setValue(u"1,5"_s);
    form.selectUnit(0);
    // Returns true only when a row was copied; here row 0 of Bar is the PSI result.
    ASSERT_TRUE(form.txtResult_KeyPress(0));
    EXPECT_EQ(u"1,5 Bar = 21,755655 &PSI"_s, clipboard.text());
    ASSERT_EQ(1, boxes.shown.size());
    EXPECT_EQ(MessageBoxes::Icon::Information, boxes.shown.at(0).icon);
    EXPECT_EQ(MessageBoxes::Buttons::Ok, boxes.shown.at(0).buttons);
    EXPECT_EQ(u" Converter Pesos e Medidas"_s, boxes.shown.at(0).title);
    EXPECT_TRUE(boxes.shown.at(0).text.startsWith(u"1,5 Bar = 21,755655 &PSI\n\n"_s))
        << boxes.shown.at(0).text.toStdString();
    EXPECT_TRUE(boxes.shown.at(0).text.contains(u"Ctrl+V"_s));

    // Nothing to copy: no unit, a value that is no number, a row not shown.
    struct Case {
        const char* name;
        int unit;
        QString value;
        int row;
    };
    for (const Case& c : std::vector<Case>{{"no unit", -1, u"1,5"_s, 0},
                                           {"no number", 0, u"1,5,"_s, 0},
                                           {"empty value", 0, QString(), 0},
                                           {"a row past the unit's", 8, u"100"_s, 1}}) {
        SCOPED_TRACE(c.name);
        // A fresh form per case keeps earlier state out. The clipboard and boxes are shared, so
        // they are reset just below, letting the checks see only this case's effect.
        UnitConverterForm other{numbers, clipboard, boxes};
        other.setValue(c.value);
        other.selectUnit(c.unit);
        clipboard.setText(u"kept"_s);
        boxes.shown.clear();
        // Unit 8 has a single row, so row 1 has nothing to copy.
        EXPECT_FALSE(other.txtResult_KeyPress(c.row));
        EXPECT_EQ(u"kept"_s, clipboard.text());
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

TEST_F(UnitConverterFormTest, ValueKeys_TakeDigitsAndTheDecimalSymbolOnce)
{
    struct Case {
        const char* box;
        char typed;
        QChar decimalSymbol;
        bool taken;
    };
    // Each case gives the box text, the key typed, the locale's decimal symbol, and whether the
    // key is taken. Digits are taken. The decimal symbol is taken only if the box has none yet.
    // The grouping symbol, a minus sign, an exponent letter and a space are refused.
    const std::vector<Case> cases = {
        {"12", '7', u',', true},  {"12", ',', u',', true},  {"1,2", ',', u',', false},
        {"12", '.', u',', false}, {"12", '.', u'.', true},  {"12", ',', u'.', false},
        {"12", '-', u',', false}, {"12", 'e', u',', false}, {"", ' ', u',', false},
        {",5", ',', u',', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " + " + c.typed);
        EXPECT_EQ(c.taken, UnitConverterForm::acceptsValueKey(QString::fromLatin1(c.box),
                                                              QChar::fromLatin1(c.typed), c.decimalSymbol));
    }
}

} // namespace

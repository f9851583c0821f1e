/*
 * Checks UnitConverter, which turns a value typed in one unit of a fixed list into captioned
 * result rows. The fixture's NumberText writes a comma as decimal symbol and a dot for grouping.
 * Exact text is pinned for sample inputs and for the cases that give no rows at all: an empty
 * value, a value that is no number, and a unit outside the list. A second table checks every
 * proportional row against factors derived apart from this code. Other tests cover an overflowing
 * row, the formatar grouping helper, the clipboard sentence and a locale with a decimal point.
 */
#include "tools/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

class UnitConverterTest : public ::testing::Test
{
protected:
    // Decimal symbol first, grouping symbol second, as the expected text "150.000,890094" shows;
    // the converter below is built from it, so it must be declared first.
    NumberText m_comma{u',', u'.'};
    UnitConverter m_converter{m_comma};
};

// Joins the rows into one string so that a mismatch prints both whole lists in a single failure,
// and two empty lists compare equal as empty strings.
std::string describe(const QList<UnitConverter::Result>& rows)
{
    QString out;
    for (const UnitConverter::Result& r : rows)
        out += QStringLiteral("[%1 = %2] ").arg(r.caption, r.value);
    return out.toStdString();
}

TEST_F(UnitConverterTest, Units_AreTheThirtySevenOfTheListInOrder)
{
    const QStringList& units = UnitConverter::units();
    // The list length must match kUnitCount, and each unit must have between one and kMaxRows
    // result rows.
    ASSERT_EQ(UnitConverter::kUnitCount, units.size());
    EXPECT_EQ("Bar", units.at(0).toStdString());
    EXPECT_EQ("Kilos/Metros Cúbico", units.at(14).toStdString());
    EXPECT_EQ("Mud Weight PPG", units.at(29).toStdString());
    EXPECT_EQ("Pés (feet)", units.at(31).toStdString());
    EXPECT_EQ("Toneladas Métricas", units.at(36).toStdString());
    for (int unit = 0; unit < UnitConverter::kUnitCount; ++unit) {
        const qsizetype rows = UnitConverter::captions(unit).size();
        EXPECT_TRUE(rows >= 1 && rows <= UnitConverter::kMaxRows) << unit;
    }
}

// An empty rows list means the converter is expected to return nothing at all, not blank rows.
struct ExampleCase {
    const char* name;
    int unit;
    QString value;
    QList<UnitConverter::Result> rows;
};

TEST_F(UnitConverterTest, Convert_ShowsTheRowsOfTheChosenUnitAsTheBoxesShowThem)
{
    // Unit 0 is Bar, as the first test shows. In the grouped case "1.000" is read as one thousand,
    // not one, because the dot is the grouping symbol; that is why unit 20 shows exactly 1 cubic
    // metre.
    const std::vector<ExampleCase> cases = {
        {"one and a half bar",
         0,
         u"1,5"_s,
         {{u"&PSI"_s, u"21,755655"_s},
          {u"&KiloPascal (Kpa)"_s, u"150,000890094"_s},
          {u"&Pascal (Pa)"_s, u"150.000,890094"_s}}},
        {"boiling water", 8, u"100"_s, {{u"&Graus Fahrenheit"_s, u"212,"_s}}},
        {"freezing water", 9, u"32"_s, {{u"&Graus Celsius"_s, u"0,"_s}}},
        {"minus forty is the same in both scales", 9, u"-40"_s, {{u"&Graus Celsius"_s, u"-40,"_s}}},
        {"one inch",
         32,
         u"1"_s,
         {{u"&Metros (M)"_s, u"0,0254"_s},
          {u"&Centímetros (cm)"_s, u"2,54"_s},
          {u"&Milímetros (mm)"_s, u"25,4"_s},
          {u"P&és (feet)"_s, u"0,0833333333"_s}}},
        {"grouped value reads back",
         20,
         u"1.000"_s,
         {{u"&Barris"_s, u"6,2898224383"_s},
          {u"&Galões"_s, u"264,1728747292"_s},
          {u"&Metros Cúbicos"_s, u"1,"_s}}},
        {"empty value shows no rows", 0, QString(), {}},
        {"value that is no number shows no rows", 0, u"1,5x"_s, {}},
        {"no unit chosen", -1, u"1,5"_s, {}},
        {"index past the list", 37, u"1,5"_s, {}},
    };
    for (const ExampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole text is compared, so the trailing decimal symbol on whole numbers ("212,") and
        // the exact number of decimals are part of what is checked.
        EXPECT_EQ(describe(c.rows), describe(m_converter.convert(c.unit, c.value)));
    }
}

TEST_F(UnitConverterTest, Convert_OverflowBlanksOnlyThatRow)
{
    // With 1E307 bar, PSI is about 1.45e308, which still fits in a double (max about 1.8e308). kPa
    // is about 1e309 and Pa about 1e312, which do not fit. So only the first row keeps a value,
    // and the row list keeps its length.
    const QList<UnitConverter::Result> rows = m_converter.convert(0, u"1E307"_s);
    ASSERT_EQ(3, rows.size());
    EXPECT_FALSE(rows[0].value.isEmpty());
    EXPECT_EQ("&KiloPascal (Kpa)", rows[1].caption.toStdString());
    EXPECT_TRUE(rows[1].value.isEmpty()) << rows[1].value.toStdString();
    EXPECT_TRUE(rows[2].value.isEmpty()) << rows[2].value.toStdString();
}

struct ReferenceCase {
    int unit;
    int row;
    const char* caption;
    double factor;           // from the exact definitions of the units (NIST SP 811, SI)
    // Unit 27 and its inverse, unit 35, get 2.5e-4 because 1.609 differs from 1.609344 by about
    // 2.1e-4 relative. That passes their looser bound but would fail the default one.
    double tolerance = 1e-4; // relative; the table's constants are rounded to about five digits
};

// One case per row of the table. The factors were computed apart from this code from the exact
// definitions: lb = 0.45359237 kg, g = 9.80665 m/s², ft = 0.3048 m, in = 0.0254 m,
// gal = 231 in³, bbl = 42 gal, lbf = lb·g, psi = lbf/in², bar = 100 kPa, mile = 1609.344 m.
// Kilos and Libras stand for kilograms-force and pounds-force where the other unit is a force.
const std::vector<ReferenceCase> kReferences = {
    {0, 0, "&PSI", 14.503773773020921},
    {0, 1, "&KiloPascal (Kpa)", 100},
    {0, 2, "&Pascal (Pa)", 100000},
    {1, 0, "&PSI/Pés", 4.4207502460167767},
    {1, 1, "&Kpa/M", 100},
    {2, 0, "&Litros", 158.98729492800001},
    {2, 1, "&Metros Cúbicos", 0.15898729492800001},
    {2, 2, "&Galões", 42},
    {3, 0, "&Litros/Metro", 521.61185999999998},
    {3, 1, "&Metros Cúbicos/Metro", 0.52161186000000004},
    {4, 0, "&Metros Cúbicos/Stroke", 0.15898729492800001},
    {4, 1, "&Litros/Stroke", 158.98729492800001},
    {5, 0, "&Polegadas", 0.39370078740157483},
    {5, 1, "&Milímetros (mm)", 10},
    {5, 2, "P&és (feet)", 0.032808398950131233},
    {6, 0, "&Libras", 2.2480894309971049},
    {6, 1, "&Kilos", 1.0197162129779282},
    {6, 2, "&Toneladas Métricas", 0.0010197162129779282},
    {7, 0, "&Litros", 3.7854117839999999},
    {7, 1, "&Metros Cúbicos", 0.0037854117840000001},
    {7, 2, "&Barris", 0.023809523809523808},
    {10, 0, "&PSI", 0.14503773773020923},
    {10, 1, "&Bar", 0.01},
    {10, 2, "&Pascal (Pa)", 1000},
    {11, 0, "&Libras", 2.2046226218487757},
    {11, 1, "&Decanewtons", 0.98066500000000001},
    {11, 2, "&Toneladas Métricas", 0.001},
    {12, 0, "&Mud Weight PPG", 8.3454044520193325},
    {12, 1, "&Kilos/Metros Cúbicos", 1000},
    {12, 2, "&Libras/Barril", 350.50698698481193},
    {12, 3, "Libras/Pés &Cúbicos", 62.427960576144613},
    {13, 0, "&Libras/Pés", 0.67196897513950682},
    {14, 0, "&Libras/Barril", 0.35050698698481192},
    {14, 1, "Libras/Pés &Cúbicos", 0.062427960576144609},
    {14, 2, "&Mud Weight PPG", 0.0083454044520193324},
    {14, 3, "&Kilo/Litro", 0.001},
    {15, 0, "&PSI/Pés", 0.044207502460167768},
    {15, 1, "&Bar/M", 0.01},
    {16, 0, "&Decanewtons", 0.44482216152604998},
    {16, 1, "&Kilos", 0.45359237000000002},
    {16, 2, "&Toneladas Métricas", 0.00045359236999999999},
    {17, 0, "&Kilos/Metro Cúbico", 2.8530101742118243},
    {17, 1, "&Mud Weight PPG", 0.023809523809523808},
    {17, 2, "&Libras/Pés Cúbicos", 0.17810760667903525},
    {17, 3, "&Kilo/Litro", 0.0028530101742118247},
    {18, 0, "&Kilos/Metro", 1.4881639435695537},
    {19, 0, "&Kilos/Metros Cúbicos", 16.018463373960138},
    {19, 1, "&Mud Weight PPG", 0.13368055555555555},
    {19, 2, "&Libras/Barril", 5.614583333333333},
    {19, 3, "&Kilo/Litro", 0.016018463373960141},
    {20, 0, "&Barris", 0.0062898107704321051},
    {20, 1, "&Galões", 0.26417205235814839},
    {20, 2, "&Metros Cúbicos", 0.001},
    {21, 0, "&Barris/Pés", 0.0019171343228277056},
    {21, 1, "&Metros Cúbicos/Metro", 0.001},
    {22, 0, "&Barris/Stroke", 0.0062898107704321051},
    {22, 1, "&Metros Cúbicos/Stroke", 0.001},
    {23, 0, "&Pés (feet)", 3.2808398950131235},
    {24, 0, "&Barris", 6.2898107704321049},
    {24, 1, "&Galões", 264.17205235814839},
    {24, 2, "&Litros", 1000},
    {25, 0, "&Barris/Pés", 1.9171343228277056},
    {25, 1, "&Litros/Metro", 1000},
    {26, 0, "&Barris/Stroke", 6.2898107704321049},
    {26, 1, "&Litros/Stroke", 1000},
    // The table's mile is 1.609 km, three decimals of 1.609344.
    {27, 0, "&Quilômetros", 1.6093440000000001, 2.5e-4},
    {28, 0, "&Polegadas", 0.03937007874015748},
    {28, 1, "&Centímetros (cm)", 0.1},
    {28, 2, "P&és (feet)", 0.0032808398950131233},
    {29, 0, "&Kilos/Metros Cúbicos", 119.82642731689663},
    {29, 1, "K&ilo/Litro", 0.11982642731689663},
    {29, 2, "&Libras/Barril", 42},
    {29, 3, "Libras/Pés &Cúbicos", 7.4805194805194803},
    {30, 0, "&PSI", 0.00014503773773020921},
    {30, 1, "&Bar", 1e-05},
    {30, 2, "&KiloPascal (Kpa)", 0.001},
    {31, 0, "&Metros (M)", 0.3048},
    {31, 1, "&Centímetros (cm)", 30.48},
    {31, 2, "&Milímetros (mm)", 304.8},
    {32, 0, "&Metros (M)", 0.0254},
    {32, 1, "&Centímetros (cm)", 2.54},
    {32, 2, "&Milímetros (mm)", 25.4},
    {32, 3, "P&és (feet)", 0.083333333333333329},
    {33, 0, "&Bar", 0.068947572931683618},
    {33, 1, "&KiloPascal (Kpa)", 6.8947572931683609},
    {33, 2, "&Pascal (Pa)", 6894.7572931683617},
    {34, 0, "&Kpa/M", 22.620594793859453},
    {34, 1, "&Bar/M", 0.22620594793859453},
    {35, 0, "&Milhas", 0.62137119223733395, 2.5e-4},
    {36, 0, "&Libras", 2204.6226218487759},
    {36, 1, "&Decanewtons", 980.66499999999996},
    {36, 2, "&Kilos", 1000},
};

TEST_F(UnitConverterTest, Convert_AgreesWithTheUnitDefinitionsForEveryRow)
{
    // Every row of every linear unit is covered (the two temperatures are exact and tested above).
    qsizetype tableRows = 0;
    for (int unit = 0; unit < UnitConverter::kUnitCount; ++unit) {
        // Units 8 and 9 are skipped because their conversions add an offset, so a single factor
        // cannot describe them.
        if (unit != 8 && unit != 9)
            tableRows += UnitConverter::captions(unit).size();
    }
    // If a row is added to a unit without a matching reference, the counts differ and this fails.
    EXPECT_EQ(tableRows, static_cast<qsizetype>(kReferences.size()));

    // 1000 keeps enough significant digits in the ten decimals of the smallest results.
    const double value = 1000;
    for (const ReferenceCase& c : kReferences) {
        SCOPED_TRACE(std::to_string(c.unit) + "/" + std::to_string(c.row) + " " + c.caption);
        const QList<UnitConverter::Result> rows = m_converter.convert(c.unit, u"1000"_s);
        ASSERT_LT(c.row, rows.size());
        EXPECT_EQ(c.caption, rows[c.row].caption.toStdString());
        // The shown text is read back through the same NumberText, so grouping dots and the
        // decimal comma are undone before comparing.
        const std::optional<double> shown = m_comma.toNumber(rows[c.row].value);
        ASSERT_TRUE(shown.has_value()) << rows[c.row].value.toStdString();
        const double expected = value * c.factor;
        // The ratio is compared with 1 so that the tolerance is relative. For example, unit 30 row
        // 1 expects 1000 × 1e-05 = 0.01, and a shown 0.01 gives ratio 1.
        EXPECT_NEAR(1.0, *shown / expected, c.tolerance)
            << "shown " << rows[c.row].value.toStdString() << ", expected about " << expected;
    }
}

TEST_F(UnitConverterTest, Formatar_GroupsAndKeepsTheDecimalSymbol)
{
    // Each pair is input and expected text. A whole number gains a trailing decimal symbol, an
    // already grouped value stays the same, decimals are cut to nine, and empty or non-numeric
    // text comes back unchanged.
    const std::vector<std::pair<QString, std::string>> cases = {
        {u"1234,5"_s, "1.234,5"}, {u"12"_s, "12,"},          {u"10000"_s, "10.000,"},
        {u"0,5"_s, "0,5"},        {u"1.234,5"_s, "1.234,5"}, {u"0,123456789012"_s, "0,123456789"},
        {QString(), ""},          {u"abc"_s, "abc"},         {u"-2,5"_s, "-2,5"},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(expected, m_converter.formatar(text).toStdString());
    }
}

TEST_F(UnitConverterTest, ClipboardText_IsValueUnitEqualsResultAndCaption)
{
    const QList<UnitConverter::Result> rows = m_converter.convert(0, u"1,5"_s);
    ASSERT_FALSE(rows.isEmpty());
    // The sentence is value, unit name, "=", result and caption. The caption is copied with its
    // '&' unchanged.
    EXPECT_EQ("1,5 Bar = 21,755655 &PSI", UnitConverter::clipboardText(0, u"1,5"_s, rows[0]).toStdString());
}

TEST_F(UnitConverterTest, Convert_FollowsALocaleWithADecimalPoint)
{
    // The symbols are swapped here, so results use a point for decimals and a comma for grouping,
    // including the trailing symbol on "212.".
    const UnitConverter converter{NumberText(u'.', u',')};
    const QList<UnitConverter::Result> rows = converter.convert(0, u"1.5"_s);
    ASSERT_EQ(3, rows.size());
    EXPECT_EQ("21.755655", rows[0].value.toStdString());
    EXPECT_EQ("150,000.890094", rows[2].value.toStdString());
    EXPECT_EQ("212.", converter.convert(8, u"100"_s).at(0).value.toStdString());
}

} // namespace

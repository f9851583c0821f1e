/*
 * Converts a number typed in one source unit into each of that unit's result units at once, using
 * a fixed table of step chains. The table's order is the unit list's order, and the index the
 * window passes selects a table entry. validUnit, units, captions and convert all read the same
 * entry, so an index means the same unit everywhere. Each result row applies its constants from
 * left to right. A row whose chain fails keeps its caption with no value. Every value is turned
 * into NumberText's plain text before formatar groups it.
 */
#include "tools/unitconverter.h"

#include <optional>
#include <vector>

namespace
{

// Pounds-force per decanewton is 1/0.444822; older tables carried it as 0.444482, which is off by
// almost a thousandth.
constexpr double kDecanewtonsPerPoundForce = 0.444822;
// Pounds per cubic foot in one kilogram per cubic metre.
constexpr double kDensity = 0.0624276;

// The four arithmetic steps a chain can hold; every Divide in the table below takes a nonzero
// constant.
enum class Op { Multiply, Divide, Add, Subtract };

// One step of a chain: the operation and the constant it applies to the running value.
struct Step {
    Op op;
    double constant;
};

// One result row of a unit: its caption, with '&' before its access key letter, and the chain that
// turns the source value into it.
struct RowRule {
    const char16_t* caption;
    std::vector<Step> steps; // applied left to right to the value
};

// A source unit: the name shown in the list and its result rows. Each entry below has one to four
// rows, which the window's four result boxes rely on.
struct UnitRule {
    const char16_t* name;
    std::vector<RowRule> rows;
};

// Shorthands that keep each table entry short enough to read at a glance.
Step mul(double k)
{
    return {Op::Multiply, k};
}
Step div(double k)
{
    return {Op::Divide, k};
}
Step add(double k)
{
    return {Op::Add, k};
}
Step sub(double k)
{
    return {Op::Subtract, k};
}

// Built once, on the first call, and shared by all later ones. A row that goes through an
// intermediate unit lists both steps: Bar to KiloPascal multiplies by 14.50377 and then by 6.8948,
// so 1 bar gives about 100.0006. The order of the temperature steps matters. Celsius to Fahrenheit
// multiplies before adding (100 → 180 → 212), and Fahrenheit to Celsius subtracts before dividing
// (212 → 180 → 100).
const std::vector<UnitRule>& table()
{
    static const std::vector<UnitRule> rules = {
        {u"Bar",
         {{u"&PSI", {mul(14.50377)}},
          {u"&KiloPascal (Kpa)", {mul(14.50377), mul(6.8948)}},
          {u"&Pascal (Pa)", {mul(14.50377), mul(6894.8)}}}},
        {u"Bar/M", {{u"&PSI/Pés", {mul(4.4207)}}, {u"&Kpa/M", {mul(4.4207), mul(22.6206)}}}},
        {u"Barris",
         {{u"&Litros", {mul(158.987)}},
          {u"&Metros Cúbicos", {div(6.2898)}},
          {u"&Galões", {mul(158.987), div(3.7854)}}}},
        {u"Barris/Pés", {{u"&Litros/Metro", {mul(521.612)}}, {u"&Metros Cúbicos/Metro", {div(1.917)}}}},
        {u"Barris/Stroke",
         {{u"&Metros Cúbicos/Stroke", {mul(0.158987)}}, {u"&Litros/Stroke", {div(0.00629)}}}},
        {u"Centímetros (cm)",
         {{u"&Polegadas", {div(2.54)}}, {u"&Milímetros (mm)", {mul(10)}}, {u"P&és (feet)", {div(30.48)}}}},
        {u"Decanewtons",
         {{u"&Libras", {div(kDecanewtonsPerPoundForce)}},
          {u"&Kilos", {div(kDecanewtonsPerPoundForce), div(2.2046)}},
          {u"&Toneladas Métricas", {div(kDecanewtonsPerPoundForce), div(2204.6)}}}},
        {u"Galões",
         {{u"&Litros", {mul(3.7854)}},
          {u"&Metros Cúbicos", {div(264.173)}},
          {u"&Barris", {mul(3.7854), div(158.987)}}}},
        {u"Graus Celsius", {{u"&Graus Fahrenheit", {mul(1.8), add(32)}}}},
        {u"Graus Fahrenheit", {{u"&Graus Celsius", {sub(32), div(1.8)}}}},
        {u"KiloPascal (Kpa)",
         {{u"&PSI", {div(6.8948)}}, {u"&Bar", {div(6.8948), div(14.50377)}}, {u"&Pascal (Pa)", {mul(1000)}}}},
        {u"Kilos",
         {{u"&Libras", {mul(2.2046)}},
          {u"&Decanewtons", {mul(2.2046), mul(kDecanewtonsPerPoundForce)}},
          {u"&Toneladas Métricas", {div(1000)}}}},
        {u"Kilos/Litro",
         {{u"&Mud Weight PPG", {mul(8.3454)}},
          {u"&Kilos/Metros Cúbicos", {mul(8.3454), mul(119.826)}},
          {u"&Libras/Barril", {mul(8.3454), mul(119.826), div(2.85307)}},
          {u"Libras/Pés &Cúbicos", {mul(8.3454), mul(119.826), mul(kDensity)}}}},
        {u"Kilos/Metro", {{u"&Libras/Pés", {div(1.4882)}}}},
        {u"Kilos/Metros Cúbico",
         {{u"&Libras/Barril", {div(2.85307)}},
          {u"Libras/Pés &Cúbicos", {mul(kDensity)}},
          {u"&Mud Weight PPG", {div(119.826)}},
          {u"&Kilo/Litro", {div(119.826), div(8.3454)}}}},
        {u"Kpa/M", {{u"&PSI/Pés", {div(22.6206)}}, {u"&Bar/M", {div(22.6206), div(4.4207)}}}},
        {u"Libras",
         {{u"&Decanewtons", {mul(kDecanewtonsPerPoundForce)}},
          {u"&Kilos", {div(2.2046)}},
          {u"&Toneladas Métricas", {div(2204.6)}}}},
        {u"Libras/Barril",
         {{u"&Kilos/Metro Cúbico", {mul(2.85307)}},
          {u"&Mud Weight PPG", {mul(2.85307), div(119.826)}},
          {u"&Libras/Pés Cúbicos", {mul(2.85307), mul(kDensity)}},
          {u"&Kilo/Litro", {mul(2.85307), div(119.826), div(8.3454)}}}},
        {u"Libras/Pés", {{u"&Kilos/Metro", {mul(1.4882)}}}},
        {u"Libras/Pés Cúbicos",
         {{u"&Kilos/Metros Cúbicos", {div(kDensity)}},
          {u"&Mud Weight PPG", {div(kDensity), div(119.826)}},
          {u"&Libras/Barril", {div(kDensity), div(2.85307)}},
          {u"&Kilo/Litro", {div(kDensity), div(119.826), div(8.3454)}}}},
        {u"Litros",
         {{u"&Barris", {div(158.987)}}, {u"&Galões", {div(3.7854)}}, {u"&Metros Cúbicos", {div(1000)}}}},
        {u"Litros/Metro",
         {{u"&Barris/Pés", {div(521.612)}}, {u"&Metros Cúbicos/Metro", {div(521.612), div(1.917)}}}},
        {u"Litros/Stroke",
         {{u"&Barris/Stroke", {mul(0.00629)}}, {u"&Metros Cúbicos/Stroke", {mul(0.00629), mul(0.158987)}}}},
        {u"Metros (M)", {{u"&Pés (feet)", {div(0.3048)}}}},
        {u"Metros Cúbicos",
         {{u"&Barris", {mul(6.2898)}}, {u"&Galões", {mul(264.173)}}, {u"&Litros", {mul(1000)}}}},
        {u"Metros Cúbicos/Metro",
         {{u"&Barris/Pés", {mul(1.917)}}, {u"&Litros/Metro", {mul(1.917), mul(521.612)}}}},
        {u"Metros Cúbicos/Stroke",
         {{u"&Barris/Stroke", {div(0.158987)}}, {u"&Litros/Stroke", {div(0.158987), div(0.00629)}}}},
        {u"Milhas", {{u"&Quilômetros", {mul(1.609)}}}},
        {u"Milímetros (mm)",
         {{u"&Polegadas", {div(25.4)}}, {u"&Centímetros (cm)", {div(10)}}, {u"P&és (feet)", {div(304.8)}}}},
        {u"Mud Weight PPG",
         {{u"&Kilos/Metros Cúbicos", {mul(119.826)}},
          {u"K&ilo/Litro", {div(8.3454)}},
          {u"&Libras/Barril", {mul(119.826), div(2.85307)}},
          {u"Libras/Pés &Cúbicos", {mul(119.826), mul(kDensity)}}}},
        {u"Pascal (Pa)",
         {{u"&PSI", {div(6894.8)}},
          {u"&Bar", {div(6894.8), div(14.50377)}},
          {u"&KiloPascal (Kpa)", {div(1000)}}}},
        {u"Pés (feet)",
         {{u"&Metros (M)", {mul(0.3048)}},
          {u"&Centímetros (cm)", {mul(30.48)}},
          {u"&Milímetros (mm)", {mul(304.8)}}}},
        {u"Polegadas",
         {{u"&Metros (M)", {mul(0.0254)}},
          {u"&Centímetros (cm)", {mul(2.54)}},
          {u"&Milímetros (mm)", {mul(25.4)}},
          {u"P&és (feet)", {mul(2.54), div(30.48)}}}},
        {u"PSI",
         {{u"&Bar", {div(14.50377)}},
          {u"&KiloPascal (Kpa)", {mul(6.8948)}},
          {u"&Pascal (Pa)", {mul(6894.8)}}}},
        {u"PSI/Pés", {{u"&Kpa/M", {mul(22.6206)}}, {u"&Bar/M", {div(4.4207)}}}},
        {u"Quilômetros", {{u"&Milhas", {div(1.609)}}}},
        {u"Toneladas Métricas",
         {{u"&Libras", {mul(2204.6)}},
          {u"&Decanewtons", {mul(2204.6), mul(kDecanewtonsPerPoundForce)}},
          {u"&Kilos", {mul(1000)}}}},
    };
    return rules;
}

// True only for an index of the table; the form's kNoUnit (-1) and any index past the last entry
// are false.
bool validUnit(int unit)
{
    return unit >= 0 && unit < static_cast<int>(table().size());
}

// The chain from left to right; nothing when a step overflows or is invalid.
std::optional<double> apply(double value, const std::vector<Step>& steps)
{
    // The check runs after every step, not only at the end, so the first step that fails it ends
    // the chain with nothing.
    for (const Step& step : steps) {
        switch (step.op) {
        case Op::Multiply:
            value *= step.constant;
            break;
        case Op::Divide:
            value /= step.constant;
            break;
        case Op::Add:
            value += step.constant;
            break;
        case Op::Subtract:
            value -= step.constant;
            break;
        }
        if (!finiteOrNothing(value))
            return std::nullopt;
    }
    return value;
}

} // namespace

UnitConverter::UnitConverter(const NumberText& numbers) : m_numbers(numbers)
{
}

// Built once from the table, in its order, so the list's row i is table entry i.
const QStringList& UnitConverter::units()
{
    static const QStringList names = [] {
        QStringList list;
        for (const UnitRule& rule : table())
            list.append(QString::fromUtf16(rule.name));
        return list;
    }();
    return names;
}

// The captions keep their '&' marks, as the result labels show them.
QStringList UnitConverter::captions(int unit)
{
    QStringList list;
    if (!validUnit(unit))
        return list;
    for (const RowRule& row : table()[static_cast<size_t>(unit)].rows)
        list.append(QString::fromUtf16(row.caption));
    return list;
}

QList<UnitConverter::Result> UnitConverter::convert(int unit, const QString& valueText) const
{
    QList<Result> results;
    // The value is read before the unit is checked. Either one failing gives an empty list, so the
    // window clears every row's caption and box rather than showing blank rows.
    const std::optional<double> value = m_numbers.toNumber(valueText);
    if (!value || !validUnit(unit))
        return results;
    for (const RowRule& row : table()[static_cast<size_t>(unit)].rows) {
        // The value starts empty, so a row whose chain fails is still returned, with its caption.
        Result result{QString::fromUtf16(row.caption), QString()};
        // Each result goes through its plain 15-digit text first, as every number of the
        // program does, and is then laid out for the box.
        if (const std::optional<double> converted = apply(*value, row.steps))
            result.value = formatar(m_numbers.toText(*converted));
        results.append(result);
    }
    return results;
}

// Used for the results and for the value box when it loses the focus, so the value and its results
// are grouped alike.
QString UnitConverter::formatar(const QString& text) const
{
    if (text.isEmpty())
        return text;
    const std::optional<double> number = m_numbers.toNumber(text);
    if (!number)
        return text;
    return m_numbers.format(*number, u"#,##0.##########");
}

// Joins the value as typed, the unit name, " = ", the row's value and its caption with its '&'
// mark. For unit 0 and "1,5" the sentence starts "1,5 Bar = " and ends with the value and "&PSI".
// An invalid unit leaves the name empty, so two spaces come before '='.
QString UnitConverter::clipboardText(int unit, const QString& valueText, const Result& row)
{
    const QString unitName = validUnit(unit) ? units().at(unit) : QString();
    return valueText + u' ' + unitName + QStringLiteral(" = ") + row.value + u' ' + row.caption;
}

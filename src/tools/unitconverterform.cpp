/*
 * Keeps the converter window's value and unit, and recomputes the result rows from both after each
 * change. When the value box loses the focus, its text is fed back through formatar. Enter on a
 * row copies that row's sentence and shows what the clipboard then holds.
 */
#include "tools/unitconverterform.h"

#include "platform/clipboard.h"
#include "platform/messageboxes.h"
#include "platform/numbertext.h"

UnitConverterForm::UnitConverterForm(const NumberText& numbers, Clipboard& clipboard, MessageBoxes& boxes)
    : m_numbers(numbers), m_clipboard(clipboard), m_boxes(boxes), m_converter(numbers)
{
}

QString UnitConverterForm::caption()
{
    return QStringLiteral(" Converter Pesos e Medidas");
}

void UnitConverterForm::setValue(const QString& text)
{
    // The window writes the grouped text back into its box, which calls here again; an unchanged
    // text stops here without converting twice.
    if (m_value == text)
        return;
    m_value = text;
    if (m_unit != kNoUnit)
        convert();
}

void UnitConverterForm::selectUnit(int unit)
{
    // Any index outside the list becomes kNoUnit, and converting with kNoUnit empties the rows.
    m_unit = unit >= 0 && unit < UnitConverter::kUnitCount ? unit : kNoUnit;
    convert();
}

void UnitConverterForm::lstTipo_GotFocus()
{
    if (m_unit == kNoUnit)
        selectUnit(0);
}

void UnitConverterForm::txtValor1_LostFocus()
{
    setValue(m_converter.formatar(m_value));
}

bool UnitConverterForm::acceptsValueKey(const QString& boxText, QChar typed, QChar decimalSymbol)
{
    if (typed >= u'0' && typed <= u'9')
        return true;
    // One decimal symbol, wherever it stands; "," and "." are not translated here.
    return typed == decimalSymbol && !boxText.contains(decimalSymbol);
}

void UnitConverterForm::convert()
{
    m_results = m_converter.convert(m_unit, m_value);
}

bool UnitConverterForm::txtResult_KeyPress(int row)
{
    // A refusal returns before the clipboard is touched, so the clipboard keeps its earlier
    // content.
    if (m_unit == kNoUnit || !m_numbers.isNumeric(m_value) || row < 0 || row >= m_results.size())
        return false;
    m_clipboard.clear();
    m_clipboard.setText(UnitConverter::clipboardText(m_unit, m_value, m_results.at(row)));
    // What the clipboard now holds, as read back, so a refused copy does not claim success.
    m_boxes.show(m_clipboard.text() +
                     QStringLiteral("\n\nCopiado para a Área de Transferência (use Colar: Ctrl+V)"),
                 MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information, caption());
    return true;
}

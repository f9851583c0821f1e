#pragma once

#include "tools/unitconverter.h"

#include <QList>
#include <QString>

class Clipboard;
class MessageBoxes;
class NumberText;

// What the unit converter window holds and does, without the window: the value typed, the unit
// chosen in the list and the result rows, recomputed on every change of either; the value box's
// key filter and its grouping when the focus leaves it; copying a row as its sentence.
class UnitConverterForm
{
public:
    static constexpr int kNoUnit = -1;

    UnitConverterForm(const NumberText& numbers, Clipboard& clipboard, MessageBoxes& boxes);

    // " Converter Pesos e Medidas": the window's texts are Portuguese in every language.
    static QString caption();

    const QString& value() const { return m_value; }
    int unit() const { return m_unit; }
    // The rows shown, from row 0 upward (at most four); a row whose value is empty shows its
    // caption only.
    const QList<UnitConverter::Result>& results() const { return m_results; }

    void setValue(const QString& text); // txtValor1_Change
    void selectUnit(int unit);          // lstTipo_Click
    void lstTipo_GotFocus();            // nothing chosen yet: the first unit
    void txtValor1_LostFocus();         // the value grouped as the results are

    // Whether the value box takes a typed character (Backspace is not one: it always works).
    static bool acceptsValueKey(const QString& boxText, QChar typed, QChar decimalSymbol);

    // Enter on result row i: copies "value unit = result caption" and says so. False when there
    // is nothing to copy (no unit, a value that is no number, no such row).
    bool txtResult_KeyPress(int row);

private:
    void convert();

    const NumberText& m_numbers;
    Clipboard& m_clipboard;
    MessageBoxes& m_boxes;
    UnitConverter m_converter;
    QString m_value;
    int m_unit = kNoUnit;
    QList<UnitConverter::Result> m_results;
};

#pragma once

#include <QString>

// The two financing windows. frmJuro serves every language; frmJuro2, shown to Portuguese users
// whose dates are written day first, adds a first instalment of its own value, a due day of the
// month and the due dates of the promissory notes.
enum class FinancingVariant {
    Juro,
    Juro2,
};

// The window the menu item opens: frmJuro2 for Portuguese (language digit 1) with the day
// first in the shared date format, frmJuro otherwise.
inline FinancingVariant financingVariantFor(int idioma, const QString& formatoData)
{
    return idioma == 1 && formatoData.startsWith(QLatin1String("dd")) ? FinancingVariant::Juro2
                                                                      : FinancingVariant::Juro;
}

#pragma once

#include <QString>

// The keypad's keys by the names the view and the key handlers reach them by (each key's
// objectName in the main window).
namespace KeyNames
{

inline const QString kIgual = QStringLiteral("chkIgual");
inline const QString kMais = QStringLiteral("chkMais");
inline const QString kMenos = QStringLiteral("chkMenos");
inline const QString kVezes = QStringLiteral("chkVezes");
inline const QString kDividir = QStringLiteral("chkDividir");
inline const QString kPercent = QStringLiteral("chkPercent");
inline const QString kNeg = QStringLiteral("chkNeg");
inline const QString kCE = QStringLiteral("chkCE");
inline const QString kBack = QStringLiteral("chkBack");
inline const QString kVirgula = QStringLiteral("chkVirgula");

// "chkNum(7)": the digit keys.
inline QString num(int digit)
{
    return QStringLiteral("chkNum(%1)").arg(digit);
}

} // namespace KeyNames

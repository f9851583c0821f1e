#pragma once

#include "platform/numbertext.h"

#include <QString>

// An amount as money: grouped, two decimals, the locale's symbols ("1.234,50", "-0,50").
// Whatever does not read as a number shows as zero ("0,00"), so a value box never shows
// garbage where an amount belongs.
QString FormatarValor(const NumberText& numberText, const QString& value);
QString FormatarValor(const NumberText& numberText, double value);

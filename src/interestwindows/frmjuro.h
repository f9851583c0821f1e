#pragma once

#include "interestwindows/financingwindow.h"

// The financing window of every language.
class frmJuro : public FinancingWindow
{
public:
    frmJuro(const Services& services, CalculatorPort& calculator, QWidget* owner)
        : FinancingWindow(FinancingVariant::Juro, services, calculator, nullptr, owner)
    {
    }
};

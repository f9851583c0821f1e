#pragma once

#include "interestwindows/financingwindow.h"

// The financing window of Portuguese users who write the day first: a first instalment of its
// own value, a due day of the month, the promissory notes, and a way back to frmJuro.
class frmJuro2 : public FinancingWindow
{
public:
    frmJuro2(const Services& services, CalculatorPort& calculator, PromissoryNoteRequests* notes,
             QWidget* owner)
        : FinancingWindow(FinancingVariant::Juro2, services, calculator, notes, owner)
    {
    }
};

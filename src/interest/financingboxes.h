#pragma once

#include <QString>

// The texts of the financing window's boxes, named after the boxes. The calculations read the
// boxes only through this and hand back the texts the window is to show, so the window copies
// them in and out and keeps no rule of its own about their contents.
struct FinancingBoxes {
    QString txtValVista; // value financed, money
    QString txtValPrest; // fixed instalment, money; empty when the instalment is sought
    QString txtParcelas; // count of monthly instalments
    QString txtDias;     // days to the first instalment; "0" = paid at once
    QString txtJuroAp;   // monthly rate in percent; empty when the rate is sought
    QString txtJuroTot;  // total interest (result)
    QString txtValFinal; // final amount (result)
    QString txt1Parcela; // frmJuro2: value of the first instalment; empty = as the others
    QString txtDiaVct;   // frmJuro2: due day of the month, 1 to 28; empty = every 30 days

    bool operator==(const FinancingBoxes&) const = default;
};

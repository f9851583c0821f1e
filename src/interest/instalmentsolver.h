#pragma once

#include "interest/financingboxes.h"
#include "interest/financingvariant.h"
#include "interest/interestnumbers.h"

#include <QDate>
#include <QList>

#include <optional>

// The Calculate button of the financing windows: finds the fixed instalment from a monthly rate,
// or the rate from an instalment, for 1 to 250 monthly instalments.
//
// There is deliberately no closed formula. The loan is run forward instalment by instalment and
// the sought value is moved by a staged step search (coarse steps first, each later stage a
// tenth of the step the other way) until the balance left after the last instalment changes
// sign at the finest step. The sought value goes through its plain text after every step, as
// it always has, and the search stops on the side where the balance is not negative: the
// instalment found is the exact one rounded down to the cent, so the lender never collects the
// cent above, and the rate found is the smallest multiple of 0.000001 that repays the loan.
//
// The window hands in its boxes and today's date and shows what comes back. Write the returned
// boxes while txtValPrest.Tag is "1" (so the change rules of the rate and of the instalment do
// not empty each other), then set the mark as progressMark says; cmdCalcular.Tag becomes "ok"
// only when calculated is true.
class InstalmentSolver
{
public:
    enum class Icon {
        None,
        Exclamation, // input refused: the user fixes the box named by focus
        Stop,        // the calculation failed
    };

    enum class Mark {
        Untouched, // txtValPrest.Tag keeps what it had
        LeftSet,   // txtValPrest.Tag stays "1" until the next calculation ends
        Cleared,   // txtValPrest.Tag becomes ""
    };

    enum class Focus {
        None,
        txtValVista,
        txtValPrest,
        txtParcelas,
        txtDias,
        txtJuroAp,
        txtDiaVct,
        cmdCalcular
    };

    struct Result {
        FinancingBoxes boxes;    // every box as the calculation leaves it
        bool calculated = false; // cmdCalcular.Tag = "ok"
        Mark progressMark = Mark::Untouched;
        std::optional<int> message; // message group, titled with the window's caption
        Icon icon = Icon::None;
        Focus focus = Focus::None;
        // frmJuro2: DatasVencimento as the calculation leaves it (elements 0 to count + 1, due
        // date of instalment k at k, null dates elsewhere); nullopt when the calculation stopped
        // before the list is renewed, so the window keeps its old one.
        std::optional<QList<QDate>> datasVencimento;
        qint64 passes = 0;             // balance passes of the search, one per step and the last look
        int balancePasses = 0;         // of which actually run: the rest were counted
        double remainingBalance = 0.0; // left by the last pass
    };

    InstalmentSolver(const NumberText& numbers, FinancingVariant variant);

    Result calculate(const FinancingBoxes& boxes, const QDate& today) const;

    // txtJuroTot as the change rule of txtValFinal derives it: the money text of the final amount
    // less the value financed; nullopt when either text has no number (the box keeps its text).
    std::optional<QString> totalInterest(const QString& valVista, const QString& valFinal) const;

private:
    struct Search;
    class Calculation;

    InterestNumbers m_numbers;
    FinancingVariant m_variant;
};

#pragma once

// The two financing windows. frmJuro serves every language; frmJuro2, shown to Portuguese users
// whose dates are written day first, adds a first instalment of its own value, a due day of the
// month and the due dates of the promissory notes.
enum class FinancingVariant {
    Juro,
    Juro2,
};

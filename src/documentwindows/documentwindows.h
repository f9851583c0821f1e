#pragma once

class CalculatorPort;
class QWidget;
struct Services;

// The main window's items that open the document forms, each modal over the main window; each
// returns when its form has unloaded.
class DocumentWindows
{
public:
    explicit DocumentWindows(const Services& services) : m_services(services) {}

    // mnuCheque: the display's value checked and put into words, then a fresh cheque for it.
    // A value out of bounds is explained and opens nothing.
    void mnuCheque_Click(QWidget* owner, CalculatorPort& calculator);

private:
    const Services& m_services;
};

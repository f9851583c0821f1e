#pragma once

#include "tools/unitconverterform.h"

#include <QDialog>

#include <array>

class Options;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
struct Services;

// The unit converter window: a modal dialog over UnitConverterForm. The value
// box, the unit list and the four result rows; the results follow every change at once. A
// result wider than its box widens the box (and the window), so no digit is ever cut off.
//
// Controls carry their established names as objectName ("txtValor1", "txtResult(2)", ...).
class frmConverte : public QDialog
{
    Q_OBJECT
public:
    explicit frmConverte(const Services& services, QWidget* owner = nullptr);

    UnitConverterForm& form() { return m_form; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void showResults();
    bool keyPress(QObject* watched, QKeyEvent* event);

    UnitConverterForm m_form;
    const NumberText& m_numbers;
    const Options& m_options;
    QLineEdit* m_txtValor1 = nullptr;
    QListWidget* m_lstTipo = nullptr;
    QGroupBox* m_frame = nullptr;
    std::array<QLabel*, 4> m_lblResult{};
    std::array<QLineEdit*, 4> m_txtResult{};
};

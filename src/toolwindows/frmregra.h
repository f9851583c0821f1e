#pragma once

#include "tools/ruleofthreeform.h"

#include <QDialog>

#include <array>

class MessageTable;
class Options;
class PrintTarget;
class QLabel;
class QLineEdit;
class QRadioButton;
class XPButton;
struct Services;

// The rule of three window: a modal dialog over RuleOfThreeForm. It passes every
// edit, key, click and option on to the form and shows what the form holds afterwards; it owns
// only the window's own life: captions and layout, its place on top, Enter moving on, Esc
// closing, and closing after a failed print.
//
// Controls carry their established names as objectName ("txtValor(0)", "optInc(3)", ...).
class frmRegra : public QDialog
{
    Q_OBJECT
public:
    frmRegra(const Services& services, PrintTarget& printer, QWidget* owner = nullptr);

    RuleOfThreeForm& form() { return m_form; }

    void cmdCalcular_Click();
    void cmdImprimir_Click();
    void cmdExemplo_Click();
    void cmdExemplo2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // The steps of building: the tab order, the rows' names for screen readers, and the captions
    // and headings fitted to the desktop's fonts.
    void chainTabOrder();
    void nameRows(const RuleOfThreeForm::Captions& captions);
    void fitCaptions(QLabel* dataHeading, QLabel* findHeading, QLabel* picture);
    // Shows every box, arrow, option and button as the form holds them.
    void showForm();
    void applyFocus();
    void moveToLeftEdge();
    bool keyPress(QObject* watched, QKeyEvent* event);

    RuleOfThreeForm m_form;
    const Options& m_options;
    const MessageTable& m_messages;
    std::array<QLineEdit*, RuleOfThreeForm::kRowCount> m_txtValor{};
    std::array<QLineEdit*, RuleOfThreeForm::kRowCount> m_txtCond{};
    std::array<QLineEdit*, RuleOfThreeForm::kRowCount> m_txtValor2{};
    std::array<QLineEdit*, RuleOfThreeForm::kRowCount> m_txtCond2{};
    std::array<QLabel*, RuleOfThreeForm::kRowCount> m_imgVal{};
    std::array<QRadioButton*, RuleOfThreeForm::kRowCount> m_optInc{};
    XPButton* m_cmdCalcular = nullptr;
    XPButton* m_cmdImprimir = nullptr;
    XPButton* m_cmdExemplo = nullptr;
    XPButton* m_cmdExemplo2 = nullptr;
    QChar m_decimalSymbol;
    bool m_shown = false;
};

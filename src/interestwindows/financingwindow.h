#pragma once

#include "interest/financingform.h"

#include <QDialog>
#include <QHash>

class CalculatorPort;
class FinancingBox;
class MessageTable;
class Options;
class NumLockKeeper;
class PromissoryNoteRequests;
class QCheckBox;
class QFont;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWindow;
class XPButton;
struct Services;

// The financing window, both variants (frmJuro and frmJuro2 name them): a modal dialog over
// FinancingForm. It passes every key, focus move, edit and click on to the form and shows what
// the form holds afterwards; it owns only the window's own life: its captions and layout, its
// place on top, closing on Esc and when another window of the program takes the activation,
// and giving the main window the focus back.
//
// Controls carry their established names as objectName ("txtValVista", "lbl1(0)", ...).
class FinancingWindow : public QDialog
{
    Q_OBJECT
public:
    // The result of a frmJuro2 closed by its "Modo Simples" button: frmJuro opens next.
    static constexpr int kSwitchToSimple = 2;

    FinancingWindow(FinancingVariant variant, const Services& services, CalculatorPort& calculator,
                    PromissoryNoteRequests* notes, QWidget* owner);
    ~FinancingWindow() override;

    FinancingForm& form() { return m_form; }
    FinancingBox* box(FinancingForm::Box box) const { return m_boxes.value(box); }

    // Closes the window through its one way out: the plan onto the tape when calculated, then
    // the main window gets the focus. Only the first call acts.
    void unload(int result = QDialog::Rejected);

    void reject() override { unload(QDialog::Rejected); }
    void done(int result) override { unload(result); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // The steps of building, in the order the controls are made.
    QLabel* addLabel(const char* name, QWidget* buddy = nullptr);
    void buildMotto(QVBoxLayout* outer, const QFont& titleFont);
    QGridLayout* buildInstalmentFrame(QVBoxLayout* outer, const QFont& titleFont);
    void addInstalmentBoxes();
    int layInstalmentRows(QGridLayout* grid, bool secondVariant);
    int layFirstInstalmentRows(QGridLayout* grid, int row);
    void layRateAndTotalRows(QGridLayout* grid, int row, bool secondVariant);
    void buildSavingsFrame(QVBoxLayout* outer, const QFont& titleFont);
    void chainTabOrder(bool secondVariant);
    void applyCaptions();
    FinancingBox* addBox(FinancingForm::Box box);
    void watchKeys();
    // Shows every box and the tick as the form holds them.
    void showForm();
    void focusAfterCalculation(InstalmentSolver::Focus focus);
    void focusWindowChanged(QWindow* window);
    bool keyPress(QObject* watched, QKeyEvent* event);
    void keyRelease(QKeyEvent* event);

    void cmdCalcular_Click();
    void cmdCapitalizar_Click();
    void cmdDescontar_Click();
    void Command2_Click();

    FinancingForm m_form;
    const MessageTable& m_messages;
    const Options& m_options;
    NumLockKeeper& m_numLock;
    QHash<FinancingForm::Box, FinancingBox*> m_boxes;
    QCheckBox* m_chkVista = nullptr;
    XPButton* m_cmdCalcular = nullptr;
    XPButton* m_cmdDescontar = nullptr;
    XPButton* m_cmdCapitalizar = nullptr;
    XPButton* m_cmdAjuda = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QHash<QString, QLabel*> m_labels;
    bool m_activated = false;
    bool m_wasActive = false; // the window has had the activation: losing it now counts
    bool m_unloading = false;
    bool m_helpKeyDown = false; // F1 went down in this window and is not yet released
};

#pragma once

#include "documents/printerchoice.h"

#include <QDialog>

class MessageBoxes;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class SettingsStore;

// The window where the user picks the printer for cheques and promissory notes, or the
// desktop's default printer. It stores the choice only when its button is pressed; Esc
// closes it without storing.
class frmImp : public QDialog
{
    Q_OBJECT

public:
    frmImp(SettingsStore& settings, const PrinterList& printers, MessageBoxes& boxes,
           QWidget* parent = nullptr);

    QComboBox* cbImpressora() const { return m_cbImpressora; }
    QLineEdit* txtEndereco() const { return m_txtEndereco; }
    QRadioButton* optPadrao() const { return m_optPadrao; }

    void cbImpressora_Click(int index);
    void optPadrao_Click();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showChoice();

    SettingsStore& m_settings;
    MessageBoxes& m_boxes;
    PrinterChoice m_choice;
    QComboBox* m_cbImpressora = nullptr;
    QLineEdit* m_txtEndereco = nullptr;
    QRadioButton* m_optPadrao = nullptr;
};

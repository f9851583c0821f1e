#pragma once

#include "documents/chequeform.h"
#include "documents/chequelayoutbackup.h"
#include "documents/payeelist.h"
#include "documentwindows/documentwindow.h"

class AppendFile;
class FilePicker;
class FileSystem;
class PrinterList;
class PrintTarget;
class QCheckBox;
class QComboBox;
class QListWidget;
class XPButton;
struct AppValues;

// The cheque window: the picture of a bank cheque whose fields the user fills, moves and prints.
// Opened modally by the main window's menu with the value on its display (DocumentWindows).
class frmCheque : public DocumentWindow
{
    Q_OBJECT

public:
    struct Services {
        DocumentWindowServices document;
        const AppValues& values;
        FilePicker& files;
        FileSystem& disk;
        // The known payees (favorecidos.txt).
        AppendFile& payees;
        const PrinterList& printers;
        PrintTarget& target;
    };

    // The design size of the window, in pixels.
    static constexpr int kDesignWidth = 700;
    static constexpr int kDesignHeight = 300;

    // The first access loads the form: its fields, settings, models and payees.
    frmCheque(Services services, QWidget* owner = nullptr);
    ~frmCheque() override;

    // The caller's hand-off, before the window is shown.
    void handOff(const DocumentHandOff& handOff);

    ChequeForm& cheque() { return m_cheque; }

    QListWidget* lstFavorecido() const { return m_lstFavorecido; }
    QCheckBox* chkAno() const { return m_chkAno; }
    XPButton* cmdBackup() const { return m_cmdBackup; }
    XPButton* cmdRestaurar() const { return m_cmdRestaurar; }

    void cmdImprimir_Click();
    void cmdBackup_Click();
    void cmdRestaurar_Click();

protected:
    DocumentSession& session() override { return m_cheque.session(); }
    void Form_Activate() override;
    void Form_Resize() override;
    void syncOwnControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync();

    PayeeList m_payees;
    ChequeForm m_cheque;
    ChequeLayoutBackup m_backup;
    QListWidget* m_lstFavorecido = nullptr;
    QCheckBox* m_chkAno = nullptr;
    XPButton* m_cmdBackup = nullptr;
    XPButton* m_cmdRestaurar = nullptr;
    bool m_syncing = false;
};

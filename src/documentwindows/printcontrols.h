#pragma once

#include <QStringList>

class DocumentFormWidget;
class DocumentSession;
class MessageBoxes;
class PrinterList;
class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;
class SettingsStore;
class XPButton;

// The print controls every document form carries, built once for the cheque and the promissory
// note alike: the number of copies lstCopias ("01" to "50") with its label lblCopias, the bold
// print font chkNegrito, the printer choice cmdConf and the print button cmdImprimir. The form
// places them, says what its bold box and print button do, and prints; this opens the printer
// choice and keeps the window looking like paper while it prints.
class PrintControls
{
public:
    struct Services {
        SettingsStore& settings;
        const PrinterList& printers;
        MessageBoxes& boxes;
    };

    // The controls go on the form's surface; cmdConf opens the printer choice over window.
    PrintControls(DocumentFormWidget* surface, QWidget* window, DocumentSession& session, Services services);

    QLabel* lblCopias() const { return m_lblCopias; }
    QComboBox* lstCopias() const { return m_lstCopias; }
    QCheckBox* chkNegrito() const { return m_chkNegrito; }
    XPButton* cmdConf() const { return m_cmdConf; }
    XPButton* cmdImprimir() const { return m_cmdImprimir; }

    // The printer choice, modal over the window. It is one of the form's own dialogs: its
    // taking the focus leaves the form open.
    void cmdConf_Click();

    // Printing begins: only the fields stay, on white, with alsoHidden (the form's own controls)
    // hidden too. From now on every showing of the form keeps them hidden: a box shown while the
    // copies go out must not bring a button back onto the window.
    void beginPrinting(const QStringList& alsoHidden = {});
    bool printing() const { return m_printing; }
    // At the end of every showing of the form's state (DocumentWindow calls it).
    void keepHidden() const;

private:
    DocumentFormWidget* m_surface;
    QWidget* m_window;
    DocumentSession& m_session;
    Services m_services;
    QLabel* m_lblCopias = nullptr;
    QComboBox* m_lstCopias = nullptr;
    QCheckBox* m_chkNegrito = nullptr;
    XPButton* m_cmdConf = nullptr;
    XPButton* m_cmdImprimir = nullptr;
    QStringList m_hidden;
    bool m_printing = false;
};

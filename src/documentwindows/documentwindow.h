#pragma once

#include "documents/formtable.h"
#include "documentwindows/documentwindowservices.h"

#include <QDialog>
#include <QSize>

#include <memory>

class DocumentFormWidget;
class DocumentSession;
class PrintControls;
class PrinterList;
class QCheckBox;
class QComboBox;
class QWindow;
class XPButton;

// The window of a document form, what the cheque and the promissory note do alike: a dialog
// over the form's surface that sees every key before its controls (Enter moves to the next
// control, Esc closes, F1 shows the tips), closes when another window of the program takes over
// but never because one of its own boxes or dialogs did nor because the user turned to another
// program, unloads exactly once however it is closed (its close box, Esc, printing, another
// window, the main window's end), and hands the focus back to its owner. The rules are the
// form's DocumentSession; this only turns Qt's events into its calls.
class DocumentWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kTwipsPerPixel = 15;

    DocumentWindow(FormTable table, DocumentWindowServices services, QWidget* owner);
    ~DocumentWindow() override;

    DocumentFormWidget* surface() const { return m_surface; }

    // The print controls, once the form has built them (buildPrintControls).
    QComboBox* lstCopias() const;
    QCheckBox* chkNegrito() const;
    XPButton* cmdConf() const;
    XPButton* cmdImprimir() const;
    // cmdConf: the printer choice, one of the form's own dialogs.
    void cmdConf_Click();

    // The unload: the form's own steps once, then the window closes and its owner gets the
    // focus. Calls while an unload runs (a second close) or after it do nothing.
    void unload() { unload(true); }
    bool unloaded() const { return m_unloaded; }

    // The window's outer size as it is stored, in twips.
    QSize sizeTwips() const;
    void resizeTwips(QSize twips);

    // Form_Deactivate, run once the focus has settled elsewhere: the window unloads when another
    // window of the program has taken over, and stays when the focus is in a box or dialog of
    // the form's own, in another program, or in a window the modal form leaves no input.
    void Form_Deactivate();

protected:
    virtual DocumentSession& session() = 0;
    // Every activation, the first one included; and the first show, in case the desktop never
    // activates the window.
    virtual void Form_Activate() {}
    // Every change of the window's size: the controls along the bottom follow it.
    virtual void Form_Resize() {}
    // At the end of every showing of the form's state, for the form's own controls (before what
    // printing hides is hidden again).
    virtual void syncOwnControls() {}
    // Form_KeyUp's F1 and the help button.
    virtual void cmdHelp_Click();
    // The form's own stores of the unload, before the shared ones (its size, the question).
    virtual void Form_Unload() {}
    // Form_KeyPress's Enter in control: the focus moves on. True when the control must not get
    // the Enter too; by default it does.
    virtual bool enterKey(QObject* control);

    // The unload, giving the owner the focus only when focusToOwner: a window that took the
    // focus from the form keeps it.
    void unload(bool focusToOwner);

    // The form builds its print controls, places them and wires its own bold box and print
    // button; the focus walks them where they stand.
    void buildPrintControls(const PrinterList& printers);
    PrintControls& printControls() const { return *m_print; }

    // Keys typed in widget reach the form first. The window watches its own controls when it is
    // first shown; a form calls this for a control it adds later.
    void watchKeys(QWidget* widget);

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc in the dialog itself.
    void reject() override;

private:
    bool takesOver(const QWindow* window) const;
    bool blocks(const QWindow* window) const;

    DocumentWindowServices m_services;
    DocumentFormWidget* m_surface = nullptr;
    std::unique_ptr<PrintControls> m_print;
    bool m_unloaded = false;
    bool m_helpKeyDown = false; // F1 went down in this window and is not yet released
    bool m_watching = false;
};

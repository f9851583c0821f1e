#pragma once

#include "documents/promissorynote.h"
#include "documentwindows/documentwindowservices.h"

#include <QDialog>
#include <QImage>

class AmountInWords;
class DocumentFormWidget;
class PrinterList;
class PrintTarget;
class QCheckBox;
class QComboBox;
class QLabel;
class XPButton;
struct AppValues;

// The promissory note window: the note's fields on the image of the paper (over the background
// picture, when there is one), the copies, the bold option, the printer choice and the print
// button. It lives from its hand-off to its unload: printing, Esc, its close box and another
// window of the program taking the activation all close it.
class frmPromissoria : public QDialog
{
    Q_OBJECT

public:
    struct Services {
        DocumentWindowServices document;
        const AppValues& values;
        const AmountInWords& words;
        const PrinterList& printers;
        PrintTarget& target;
    };

    // screenMessageShown: whether the "screen too small" message was shown already; the window
    // shows it only while it is false, then sets it. Null: once for this window.
    frmPromissoria(Services services, const NoteHandOff& handOff, QWidget* owner,
                   bool* screenMessageShown = nullptr);
    ~frmPromissoria() override;

    DocumentFormWidget* surface() const { return m_surface; }
    PromissoryNote& note() { return m_note; }
    const QImage& background() const { return m_background; }
    QComboBox* lstCopias() const { return m_lstCopias; }
    QCheckBox* chkNegrito() const { return m_chkNegrito; }
    XPButton* cmdImprimir() const { return m_cmdImprimir; }
    XPButton* cmdConf() const { return m_cmdConf; }

    void chkNegrito_Click();
    void cmdConf_Click();
    void cmdHelp_Click();
    void cmdImprimir_Click();
    // A double-click on txtDia, txtMês or txtAno.
    void dueDate_DblClick();
    // The width the screen has for the window, in pixels (the primary screen's, or a test's).
    void setScreenWidthForTest(int pixels) { m_screenWidth = pixels; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void done(int result) override;

private:
    void buildControls();
    void Form_Activate();
    void Form_Unload();
    void showFonts();
    void focusWindowChanged(QWindow* window);
    // Runs a box or dialog of the window's own: the window stays open while it is up.
    template <typename F> void ownPrompt(F&& show);

    Services m_services;
    DocumentFormWidget* m_surface = nullptr;
    PromissoryNote m_note;
    QImage m_background;
    QLabel* m_picture = nullptr;
    QComboBox* m_lstCopias = nullptr;
    QLabel* m_lblCopias = nullptr;
    QCheckBox* m_chkNegrito = nullptr;
    XPButton* m_cmdConf = nullptr;
    XPButton* m_cmdImprimir = nullptr;
    bool* m_screenMessageShown = nullptr;
    bool m_ownScreenMessageShown = false;
    int m_screenWidth = -1;
    int m_promptsOpen = 0;
    bool m_wasActive = false;
    bool m_unloading = false;
};

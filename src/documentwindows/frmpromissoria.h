#pragma once

#include "documents/documentsession.h"
#include "documents/promissorynote.h"
#include "documentwindows/documentwindow.h"

#include <QImage>

class AmountInWords;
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
// window of the program taking over all close it. The dialog rules it shares with the cheque are
// DocumentWindow's, the print controls PrintControls'; its own are that every activation lays
// the words out again, and that Enter is the next control's alone (a list keeps its own).
class frmPromissoria : public DocumentWindow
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

    PromissoryNote& note() { return m_note; }
    const QImage& background() const { return m_background; }

    void chkNegrito_Click();
    void cmdHelp_Click() override;
    void cmdImprimir_Click();
    // A double-click on txtDia, txtMês or txtAno.
    void dueDate_DblClick();
    // The width the screen has for the window, in pixels (the primary screen's, or a test's).
    void setScreenWidthForTest(int pixels) { m_screenWidth = pixels; }

protected:
    DocumentSession& session() override { return m_session; }
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload() override;
    bool enterKey(QObject* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showFonts();

    Services m_services;
    DocumentSession m_session;
    PromissoryNote m_note;
    QImage m_background;
    QLabel* m_picture = nullptr;
    bool* m_screenMessageShown = nullptr;
    bool m_ownScreenMessageShown = false;
    int m_screenWidth = -1;
};

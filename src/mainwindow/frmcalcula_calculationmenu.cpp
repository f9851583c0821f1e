// The window's Calculation menu: other copies and the desktop's calculator, the tool windows,
// copies of the display, undo and redo, the utilities.
#include "mainwindow/frmcalcula.h"

#include "core/amountinwords.h"
#include "core/calculatormodel.h"
#include "mainwindow/deskutilities.h"
#include "mainwindow/toolwindows.h"
#include "mainwindow/trayhost.h"
#include "platform/clipboard.h"
#include "platform/messageboxes.h"

// The model switches between time and ordinary number form; showEntry then mirrors in the entry
// box whatever entry the model now holds.
void frmCalcula::mnuTempo_Click()
{
    m_model->mnuTempo_Click();
    showEntry();
}

void frmCalcula::mnuCopiar_Click()
{
    m_model->mnuCopiar_Click();
}

void frmCalcula::mnuExtenso_Click()
{
    // When the display gives no copy, the item does nothing: the clipboard keeps what it held and
    // no message shows.
    const std::optional<AmountInWords::ClipboardCopy> copy = m_words->copyForClipboard(m_model->display());
    if (!copy)
        return;
    // The clipboard is emptied before the new text goes in; the message from the same copy then
    // tells the user what was put there.
    m_services.clipboard.clear();
    m_services.clipboard.setText(copy->clipboardText);
    m_services.boxes.show(copy->message, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
}

void frmCalcula::mnuUndo_Click()
{
    m_model->mnuUndo_Click();
    showEntry();
}

void frmCalcula::mnuRedo_Click()
{
    m_model->mnuRedo_Click();
    showEntry();
}

void frmCalcula::mnuJuro_Click()
{
    // Each tool item does nothing when the program has no tool windows; interest and date are
    // given the port, the way other windows reach the calculator.
    if (m_services.toolWindows)
        m_services.toolWindows->mnuJuro_Click(this, *m_port);
}

void frmCalcula::mnuRegra_Click()
{
    if (m_services.toolWindows)
        m_services.toolWindows->mnuRegra_Click(this);
}

void frmCalcula::mnuConverte_Click()
{
    if (m_services.toolWindows)
        m_services.toolWindows->mnuConverte_Click(this);
}

void frmCalcula::mnuData_Click()
{
    if (m_services.toolWindows)
        m_services.toolWindows->mnuData_Click(this, *m_port);
}

void frmCalcula::mnuCheque_Click()
{
    // The key's note stops before the cheque comes up (or the message that refuses the value).
    silenceNoteForOutput();
    if (m_services.toolWindows)
        m_services.toolWindows->mnuCheque_Click(this, *m_port);
}

void frmCalcula::mnuPromissoria_Click()
{
    silenceNoteForOutput();
    if (m_services.toolWindows)
        m_services.toolWindows->mnuPromissoria_Click(this, *m_port);
}

void frmCalcula::mnuUtil_Click()
{
    // Without a tray host the utilities item does nothing.
    if (m_services.tray)
        m_services.tray->AbrirUtil();
}

void frmCalcula::mnuOutra_Click()
{
    // Without the desktop helper this item and the desktop calculator's do nothing; the helper is
    // told whether time mode is on.
    if (m_desk)
        m_desk->mnuOutra_Click(m_model->timeMode());
}

void frmCalcula::mnuWindows_Click()
{
    if (m_desk)
        m_desk->mnuWindows_Click();
}

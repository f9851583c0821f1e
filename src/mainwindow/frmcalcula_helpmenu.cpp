// The window's Help menu: the manual, the desktop's calculator, mail and the review page.
#include "mainwindow/frmcalcula.h"

#include "mainwindow/deskutilities.h"

#include <QPointer>

// A browser or mail program that opened takes the desktop; the calculator steps aside. The
// desktop may say so after the item has returned, when the window may be gone; and an opener
// taken as opened may fail later still, when the window comes back for the message.
std::function<void(bool aside)> frmCalcula::stepAside()
{
    return [window = QPointer<frmCalcula>(this)](bool aside) {
        if (!window)
            return;
        if (aside)
            window->showMinimized();
        else
            window->showRestoreFocus();
    };
}

void frmCalcula::mnuAjuda_Click()
{
    if (m_desk)
        m_desk->mnuAjuda_Click(stepAside());
}

void frmCalcula::mnuCalc_Click()
{
    if (m_desk)
        m_desk->mnuCalc_Click(stepAside());
}

void frmCalcula::mnuEmail_Click()
{
    if (m_desk)
        m_desk->mnuEmail_Click(stepAside());
}

void frmCalcula::mnuOpiniao_Click()
{
    if (m_desk)
        m_desk->mnuOpiniao_Click(stepAside());
}

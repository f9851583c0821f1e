// The window's Help menu: the manual, the desktop's calculator, mail and the review page.
#include "mainwindow/frmcalcula.h"

#include "mainwindow/deskutilities.h"

// A browser or mail program that opened takes the desktop; the calculator steps aside.
void frmCalcula::mnuAjuda_Click()
{
    if (m_desk && m_desk->mnuAjuda_Click())
        showMinimized();
}

void frmCalcula::mnuCalc_Click()
{
    if (m_desk && m_desk->mnuCalc_Click())
        showMinimized();
}

void frmCalcula::mnuEmail_Click()
{
    if (m_desk && m_desk->mnuEmail_Click())
        showMinimized();
}

void frmCalcula::mnuOpiniao_Click()
{
    if (m_desk && m_desk->mnuOpiniao_Click())
        showMinimized();
}

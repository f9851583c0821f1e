// The window's Tape menu: editing and finding in the tape, grouping, saving, the backup and
// the ways out to the printer.
#include "mainwindow/frmcalcula.h"

#include "core/calculatormodel.h"
#include "core/calculatorport.h"
#include "core/keysounds.h"
#include "core/tapegrouping.h"
#include "core/tapesession.h"
#include "mainwindow/tapeoutput.h"
#include "platform/appendfile.h"
#include "platform/options.h"

#include <QCoreApplication>

void frmCalcula::mnuLimpar_Click()
{
    m_port->mnuLimpar_Click();
}

void frmCalcula::mnuBackup_Click()
{
    const bool on = !m_model->backupEnabled();
    m_options.setFlag(Options::Key::Backup, on);
    m_model->setBackupEnabled(on);
}

void frmCalcula::mnuAgrupar_Click()
{
    const std::optional<QString> summary = m_grouping->summaryFor(m_model->tape());
    if (!summary)
        return;
    m_session->appendGroupingSummary(*summary);
    showEntry();
}

void frmCalcula::mnuEditar_Click()
{
    m_model->mnuEditar_Click();
    showEntry();
}

void frmCalcula::mnuLocalizar_Click()
{
    m_model->mnuLocalizar_Click(tapeCaret());
}

// No key note may go on sounding while a dialog waits or the tape goes to the printer.
void frmCalcula::silenceNoteForOutput()
{
    if (m_services.keySounds)
        m_services.keySounds->silenceNote();
}

void frmCalcula::mnuSalvar_Click()
{
    silenceNoteForOutput();
    m_output->mnuSalvar_Click(m_model->tape(), this);
}

void frmCalcula::mnuMostraBack_Click()
{
    silenceNoteForOutput();
    m_output->mnuMostraBack_Click(m_services.backupFile.path(), stepAside());
}

void frmCalcula::mnuImprimir_Click(int index)
{
    silenceNoteForOutput();
    m_output->mnuImprimir_Click(index, m_model->tape());
}

void frmCalcula::mnuMatricial_Click()
{
    silenceNoteForOutput();
    // The window keeps taking its events while a long tape goes out line by line.
    m_output->mnuMatricial_Click(m_model->tape(), windowTitle(), [] { QCoreApplication::processEvents(); });
}

#include "mainwindow/deskutilities.h"

#include "mainwindow/mainwindownames.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/programlauncher.h"
#include "platform/shellopen.h"

#include <QUrl>

const QStringList& DeskUtilities::desktopCalculators()
{
    // GNOME, KDE, MATE, Xfce's usual one, Qalculate, SpeedCrunch, and X's own last.
    static const QStringList programs = {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),        QStringLiteral("mate-calc"),
        QStringLiteral("galculator"),       QStringLiteral("qalculate-qt"), QStringLiteral("qalculate-gtk"),
        QStringLiteral("speedcrunch"),      QStringLiteral("xcalc"),
    };
    return programs;
}

QString DeskUtilities::versionText()
{
    return QStringLiteral("9.0.") + QString::number(QVL_REVISION);
}

QString DeskUtilities::supportMailLink(const QString& address)
{
    const QString subject = QStringLiteral("Quorvela ") + versionText();
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

void DeskUtilities::mnuOutra_Click(bool timeMode)
{
    if (m_services.values.instanceMark == QLatin1String("2"))
        return;
    // One word, as the start reads it: begins with "outra", ends with "tempo".
    const QString word = timeMode ? QStringLiteral("outratempo") : QStringLiteral("outra");
    m_services.launcher.start(m_services.launcher.ownProgram(), {word});
    m_services.clipboard.clear();
}

void DeskUtilities::mnuWindows_Click()
{
    for (const QString& name : desktopCalculators()) {
        const QString program = m_services.launcher.findProgram(name);
        if (!program.isEmpty() && m_services.launcher.start(program, {}))
            return;
    }
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kNoCalculator),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical);
}

bool DeskUtilities::open(const QString& target)
{
    return ShellOpen(m_services.urls).AbrirDocumento(target) >= 3;
}

bool DeskUtilities::offerSite(int message)
{
    const MessageBoxes::Answer answer = m_services.boxes.show(
        m_services.messages.TextoRecurso(message), MessageBoxes::Buttons::YesNo,
        MessageBoxes::Icon::Information, QStringLiteral(" Quorvela  -  ") + versionText());
    if (answer != MessageBoxes::Answer::Yes)
        return false;
    const QString manual = m_services.values.Idioma == 1 ? m_services.values.manualPortuguese
                                                         : m_services.values.manualInternational;
    if (manual.isEmpty())
        return tell(MainWindowNames::kNoManual);
    if (open(manual))
        return true;
    return tell(MainWindowNames::kBrowserFailed);
}

bool DeskUtilities::mnuAjuda_Click()
{
    return offerSite(MainWindowNames::kTips);
}

bool DeskUtilities::mnuCalc_Click()
{
    return offerSite(MainWindowNames::kAbout);
}

bool DeskUtilities::mnuEmail_Click()
{
    const QString address = m_services.values.supportAddress;
    if (address.isEmpty())
        return tell(MainWindowNames::kNoSupportAddress);
    if (open(supportMailLink(address)))
        return true;
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kMailFailed, address),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return false;
}

bool DeskUtilities::mnuOpiniao_Click()
{
    const QString page = m_services.values.reviewPage;
    if (page.isEmpty())
        return tell(MainWindowNames::kNoReviewPage);
    if (open(page))
        return true;
    return tell(MainWindowNames::kBrowserFailed);
}

bool DeskUtilities::tell(int message)
{
    m_services.boxes.show(m_services.messages.TextoRecurso(message), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Exclamation);
    return false;
}

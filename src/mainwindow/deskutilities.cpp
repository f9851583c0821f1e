/*
 * Carries out the main window's outward menu items through the services it was given. Programs
 * start through the launcher, documents and mail links open through the shell opener, and messages
 * show in the boxes. Help items first ask with a yes/no box and then pick the manual by language;
 * the mail and review items check their address first. Opening reports back later through a
 * callback, which holds its own copy of the services struct and of the step-aside function, so it
 * does not depend on this object.
 */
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
    // The subject is percent-encoded so that its spaces become %20 in the query.
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
           QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

void DeskUtilities::mnuOutra_Click(bool timeMode)
{
    // A second window (instance mark "2") starts no further window.
    if (m_services.values.instanceMark == QLatin1String("2"))
        return;
    // One word, as the start reads it: begins with "outra", ends with "tempo".
    const QString word = timeMode ? QStringLiteral("outratempo") : QStringLiteral("outra");
    // The own program restarts with the single word as its only argument; the clipboard is cleared
    // whatever start returns.
    m_services.launcher.start(m_services.launcher.ownProgram(), {word});
    m_services.clipboard.clear();
}

void DeskUtilities::mnuWindows_Click()
{
    // Names are tried in order; a name the launcher cannot find, or a program that fails to start,
    // moves on to the next.
    for (const QString& name : desktopCalculators()) {
        const QString program = m_services.launcher.findProgram(name);
        if (!program.isEmpty() && m_services.launcher.start(program, {}))
            return;
    }
    // Reached only when no listed calculator could be started.
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kNoCalculator),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Critical);
}

void DeskUtilities::open(const QString& target, const StepAside& stepAside, int failedMessage,
                         const QString& address)
{
    // The services outlive this (the window may have closed by the time the desktop answers).
    ShellOpen(m_services.urls)
        .AbrirDocumento(target, [services = m_services, stepAside, failedMessage, address](int result) {
            // Results of 3 or more count as opened: the window minimizes and no message shows.
            if (result >= 3) {
                stepAside(true);
                return;
            }
            // Only the after-all failure brings the window back before the message; other failures
            // just show it.
            if (result == ShellOpen::kFailedAfterAll)
                stepAside(false);
            tell(services, failedMessage, address);
        });
}

void DeskUtilities::offerSite(int message, const StepAside& stepAside)
{
    const MessageBoxes::Answer answer = m_services.boxes.show(
        m_services.messages.TextoRecurso(message), MessageBoxes::Buttons::YesNo,
        MessageBoxes::Icon::Information, QStringLiteral(" Quorvela  -  ") + versionText());
    // Any answer but Yes leaves without opening anything.
    if (answer != MessageBoxes::Answer::Yes)
        return;
    // Language 1 takes the Portuguese manual; every other language takes the international one.
    const QString manual = m_services.values.Idioma == 1 ? m_services.values.manualPortuguese
                                                         : m_services.values.manualInternational;
    if (manual.isEmpty()) {
        tell(m_services, MainWindowNames::kNoManual);
        return;
    }
    // The manual has no address argument for its failure message.
    open(manual, stepAside, MainWindowNames::kBrowserFailed);
}

void DeskUtilities::mnuAjuda_Click(const StepAside& stepAside)
{
    offerSite(MainWindowNames::kTips, stepAside);
}

void DeskUtilities::mnuCalc_Click(const StepAside& stepAside)
{
    offerSite(MainWindowNames::kAbout, stepAside);
}

void DeskUtilities::mnuEmail_Click(const StepAside& stepAside)
{
    const QString address = m_services.values.supportAddress;
    if (address.isEmpty()) {
        tell(m_services, MainWindowNames::kNoSupportAddress);
        return;
    }
    open(supportMailLink(address), stepAside, MainWindowNames::kMailFailed, address);
}

void DeskUtilities::mnuOpiniao_Click(const StepAside& stepAside)
{
    const QString page = m_services.values.reviewPage;
    if (page.isEmpty()) {
        tell(m_services, MainWindowNames::kNoReviewPage);
        return;
    }
    open(page, stepAside, MainWindowNames::kBrowserFailed);
}

void DeskUtilities::tell(const Services& services, int message, const QString& argument)
{
    services.boxes.show(services.messages.TextoRecurso(message, argument), MessageBoxes::Buttons::Ok,
                        MessageBoxes::Icon::Exclamation);
}

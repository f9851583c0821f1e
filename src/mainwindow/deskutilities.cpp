#include "mainwindow/deskutilities.h"

#include "mainwindow/mainwindownames.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/programlauncher.h"
#include "platform/shellopen.h"

#include <QUrl>

const QString DeskUtilities::kSitePortuguese = QStringLiteral("https://www.quorvela.example/pt/");
const QString DeskUtilities::kSiteInternational = QStringLiteral("https://www.quorvela.example/en/");
const QString DeskUtilities::kReviewPage =
    QStringLiteral("https://downloads.quorvela.example/quorvela/reviews");
const QString DeskUtilities::kSupportAddress = QStringLiteral("support@quorvela.example");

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

QString DeskUtilities::supportMailLink()
{
    const QString subject = QStringLiteral("Quorvela ") + versionText();
    return QStringLiteral("mailto:") + kSupportAddress + QStringLiteral("?subject=") +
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
    if (open(m_services.values.Idioma == 1 ? kSitePortuguese : kSiteInternational))
        return true;
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kBrowserFailed),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return false;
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
    if (open(supportMailLink()))
        return true;
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kMailFailed, kSupportAddress),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return false;
}

bool DeskUtilities::mnuOpiniao_Click()
{
    if (open(kReviewPage))
        return true;
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kBrowserFailed),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return false;
}

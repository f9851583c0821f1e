/*
 * Creates the print controls on a document form's surface: the copies label and list, the bold
 * box, and the printer-choice and print buttons. It opens the printer choice as one of the form's
 * own dialogs. Once printing begins, it hides the named controls and turns the surface white, and
 * keepHidden hides them again after each refresh of the form.
 */
#include "documentwindows/printcontrols.h"

#include "controls/xpbutton.h"
#include "documents/documentnames.h"
#include "documents/documentsession.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/frmimp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

PrintControls::PrintControls(DocumentFormWidget* surface, QWidget* window, DocumentSession& session,
                             Services services)
    : m_surface(surface), m_window(window), m_session(session), m_services(services)
{
    m_lblCopias = new QLabel(QStringLiteral("Qtd. de &cópias:"), surface);
    m_lblCopias->setObjectName(DocumentNames::lblCopias.toString());
    m_lstCopias = new QComboBox(surface);
    m_lstCopias->setObjectName(DocumentNames::lstCopias.toString());
    m_lstCopias->addItems(DocumentSession::copyItems());
    // A screen reader names the list by the number it shows and speaks its caption with it.
    m_lblCopias->setBuddy(m_lstCopias);

    m_chkNegrito = new QCheckBox(QStringLiteral("Fonte em &Negrito"), surface);
    m_chkNegrito->setObjectName(DocumentNames::chkNegrito.toString());

    m_cmdConf = surface->addButton(DocumentNames::cmdConf, QStringLiteral("S&elecionar Impressora"));
    m_cmdImprimir = surface->addButton(DocumentNames::cmdImprimir, QStringLiteral("&Imprimir"));
    // The connection's context is the window, so it is dropped when the window is destroyed.
    QObject::connect(m_cmdConf, &XPButton::Click, window, [this] { cmdConf_Click(); });
}

void PrintControls::cmdConf_Click()
{
    const DocumentSession::OwnDialog own(m_session);
    // The dialog lives on the stack and runs modally over the window, with the OwnDialog guard
    // held until it closes.
    frmImp choice(m_services.settings, m_services.printers, m_services.boxes, m_window);
    choice.exec();
}

void PrintControls::beginPrinting(const QStringList& alsoHidden)
{
    m_printing = true;
    // Each call replaces the hidden list with the caller's names, followed by the names shared by
    // every form.
    m_hidden = alsoHidden;
    for (QStringView name : DocumentNames::hiddenWhilePrinting)
        m_hidden << name.toString();
    QPalette white = m_surface->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_surface->setPalette(white);
    keepHidden();
}

void PrintControls::keepHidden() const
{
    if (!m_printing)
        return;
    for (const QString& name : m_hidden) {
        // A name with no matching control on the surface is skipped.
        if (QWidget* control = m_surface->findChild<QWidget*>(name))
            control->hide();
    }
}

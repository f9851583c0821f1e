/*
 * Follows one open document form through three pieces of state: m_activated is set by the first
 * Form_Activate, m_unloading by the first Form_Unload, and m_ownDialogs counts the OwnDialog
 * guards alive. Form_Deactivate reads all three to decide whether losing the focus closes the
 * form. Form_Unload stores the window size and may hand the layout save to LayoutModels.
 */
#include "documents/documentsession.h"

#include "documents/documentform.h"
#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "documents/layoutmodels.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"

DocumentSession::DocumentSession(Services services, DocumentForm& form, LayoutModels& models, QString section,
                                 QString caption)
    : m_services(services), m_form(form), m_models(models), m_section(std::move(section)),
      m_caption(std::move(caption))
{
}

bool DocumentSession::Form_Activate()
{
    // Once unloading has begun, a late activation fills nothing.
    if (m_activated || m_unloading)
        return false;
    m_activated = true;
    return true;
}

bool DocumentSession::Form_Deactivate() const
{
    return m_activated && !m_unloading && m_ownDialogs == 0;
}

QStringList DocumentSession::copyItems()
{
    QStringList items;
    for (int n = 1; n <= kCopies; ++n)
        items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return items;
}

DocumentSession::KeyAction DocumentSession::Form_KeyPress(int keyAscii)
{
    if (keyAscii == kEnter)
        return KeyAction::NextControl;
    if (keyAscii == kEscape)
        return KeyAction::Unload;
    return KeyAction::None;
}

void DocumentSession::cmdHelp_Click()
{
    // The guard keeps the count above zero while the box is up, so the deactivation the box causes
    // does not close the form.
    const OwnDialog box(*this);
    m_services.boxes.show(m_services.messages.TextoRecurso(DocumentMessages::kLayoutTips),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information, m_caption);
}

QSize DocumentSession::storedSizeTwips(QSize currentTwips) const
{
    auto read = [this](QStringView key, int current) {
        bool ok = false;
        const double value =
            m_services.settings.GetSetting(m_section, key.toString(), QString::number(current))
                .trimmed()
                .toDouble(&ok);
        // A size the screen cannot hold is not a size the user left the window at.
        return ok && value >= 1 && value <= 1.0e6 ? int(value) : current;
    };
    return QSize(read(DocumentNames::keyWidth, currentTwips.width()),
                 read(DocumentNames::keyHeight, currentTwips.height()));
}

bool DocumentSession::Form_Unload(QSize sizeTwips)
{
    if (m_unloading)
        return false;
    // The flag is set before any work, so every later call returns false and Form_Activate and
    // Form_Deactivate stop acting.
    m_unloading = true;
    // The size is stored whatever the answer to the layout question turns out to be.
    m_services.settings.SaveSetting(m_section, DocumentNames::keyHeight.toString(),
                                    QString::number(sizeTwips.height()));
    m_services.settings.SaveSetting(m_section, DocumentNames::keyWidth.toString(),
                                    QString::number(sizeTwips.width()));
    if (m_form.layoutUnsaved()) {
        const OwnDialog box(*this);
        // No is the default button, and the model name appears in upper case.
        const MessageBoxes::Answer answer = m_services.boxes.show(
            m_services.messages.TextoRecurso(DocumentMessages::kAskSaveLayout,
                                             m_models.currentName().toUpper()),
            MessageBoxes::Buttons::YesNoDefaultNo, MessageBoxes::Icon::Question, m_caption);
        if (answer == MessageBoxes::Answer::Yes)
            m_models.cmdSalvar_Click(m_services.boxes, m_services.messages, m_caption);
    }
    return true;
}

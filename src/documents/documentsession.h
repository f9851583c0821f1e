#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class DocumentForm;
class LayoutModels;
class MessageBoxes;
class MessageTable;
class SettingsStore;

// One opened document form from its load to its unload, the part the cheque and the promissory
// note share: when it splits its words (once), when losing the focus closes it, its keys, its
// help, its copies, and the one unload that stores its size and offers to save a changed layout.
//
// The form closes when another window of the program takes the focus from it, but never because
// one of its own boxes or dialogs took the focus: every box the form shows is shown inside an
// OwnDialog.
class DocumentSession
{
public:
    struct Services {
        SettingsStore& settings;
        const MessageTable& messages;
        MessageBoxes& boxes;
    };

    // section: the form's own settings section ("Cheque", "Promissoria"); caption: the title of
    // its window and of its boxes.
    DocumentSession(Services services, DocumentForm& form, LayoutModels& models, QString section,
                    QString caption);

    const QString& caption() const { return m_caption; }
    const QString& section() const { return m_section; }

    // Form_Activate: true at the first activation only, when the form fills what it fills once
    // (the words over their lines); later activations leave the user's edits alone.
    bool Form_Activate();
    bool activated() const { return m_activated; }

    // While one lives, a box or dialog of the form's own is up.
    class OwnDialog
    {
    public:
        explicit OwnDialog(DocumentSession& session) : m_session(session) { ++m_session.m_ownDialogs; }
        ~OwnDialog() { --m_session.m_ownDialogs; }
        OwnDialog(const OwnDialog&) = delete;
        OwnDialog& operator=(const OwnDialog&) = delete;

    private:
        DocumentSession& m_session;
    };
    bool ownDialogOpen() const { return m_ownDialogs > 0; }

    // Form_Deactivate: whether losing the focus closes the form now. Not before it was first
    // active, not while its own box or dialog is up, and not once it is closing.
    bool Form_Deactivate() const;

    // lstCopias: one to fifty copies, listed "01" to "50".
    static constexpr int kCopies = 50;
    static QStringList copyItems();

    // What a key typed anywhere in the form does before the control sees it.
    enum class KeyAction { None, NextControl, Unload };
    static constexpr int kEnter = 13;
    static constexpr int kEscape = 27;
    static constexpr int kF1 = 112;
    static KeyAction Form_KeyPress(int keyAscii);
    // Form_KeyUp: F1 shows the help.
    static bool showsHelp(int keyCode) { return keyCode == kF1; }

    // cmdHelp: the layout tips, titled with the form's caption.
    void cmdHelp_Click();

    // The window size the load restores, in twips: the stored "Height" and "Width" of the form's
    // section, each falling back to the current one.
    QSize storedSizeTwips(QSize currentTwips) const;

    // Form_Unload's shared steps, once: the size stored, then, when the layout was changed and
    // not saved, one question whether to save it into the loaded model (Yes saves it). False when
    // an unload has begun already: closing a second time does nothing and asks nothing.
    bool Form_Unload(QSize sizeTwips);
    bool unloading() const { return m_unloading; }

private:
    Services m_services;
    DocumentForm& m_form;
    LayoutModels& m_models;
    QString m_section;
    QString m_caption;
    bool m_activated = false;
    bool m_unloading = false;
    int m_ownDialogs = 0;
};

#pragma once

#include "documents/chequeprinting.h"
#include "documents/documenthandoff.h"
#include "documents/documentsession.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class Clock;
class DocumentForm;
struct DocumentField;
class LayoutModels;
class NumberText;

// The cheque without its window: what its load puts in the fields, the amount in words laid
// over its two lines, the payee list, the bold print font, the copies, where the controls at the
// bottom stand, and printing. The layout work (moving fields, the models) is DocumentForm's and
// LayoutModels'; the window shows what these hold and hands its events to them.
class ChequeForm
{
public:
    struct Services {
        SettingsStore& settings;
        const MessageTable& messages;
        MessageBoxes& boxes;
        const NumberText& numbers;
        const Clock& clock;
        PayeeList& payees;
        const PrinterList& printers;
        PrintTarget& target;
    };

    static const QString kCaption; // " Imprimir Cheque Bancário "

    ChequeForm(DocumentForm& form, LayoutModels& models, Services services);

    DocumentSession& session() { return m_session; }
    const DocumentSession& session() const { return m_session; }

    // The caller's hand-off: the value box and the words in brackets (the form's Tag).
    void handOff(const DocumentHandOff& handOff);
    const QString& Tag() const { return m_tag; }

    // Form_Load, but for the window size: the move cursor, the city and bold option stored at
    // the last print, the nine model names with the first model loaded, one copy, today's date,
    // the payee list, and the last payee when the list holds fewer than two names.
    void Form_Load();

    // Form_Activate: the first activation lays the words over the two lines; true then.
    bool Form_Activate();

    // The payee list, lstFavorecido.
    const QStringList& payeeEntries() const { return m_payees; }
    int payeeSelected() const { return m_payeeSelected; }
    bool payeeListVisible() const { return m_payeeListVisible; }
    bool payeeListHasFocus() const { return m_payeeListTag; }
    // txtFavorecido_Change: the payee's text changed (typed, copied from the list, loaded).
    void setPayee(const QString& text);
    // txtFavorecido_KeyDown: true when the key moves the focus into the list (Up, Down).
    bool txtFavorecido_KeyDown(int keyCode);
    void txtCidade_GotFocus() { m_payeeListVisible = false; }
    void lstFavorecido_GotFocus();
    void lstFavorecido_LostFocus() { m_payeeListTag = false; }
    // A click or a change of selection in the list (-1: none).
    void lstFavorecido_Click(int row);
    // txtFavorecido_KeyDown's neighbour on the list: Delete explains where names are removed.
    void lstFavorecido_KeyDown(int keyCode);
    static constexpr int kKeyUp = 38;
    static constexpr int kKeyDown = 40;
    static constexpr int kKeyDelete = 46;
    static QString deleteHint(const QString& payeeFile);

    // chkNegrito: the print font of every field but txtReserva.
    bool bold() const { return m_bold; }
    void chkNegrito_Click(bool bold) { m_bold = bold; }
    QFont fieldFont(QStringView field) const;

    // lstCopias: "01" to "50".
    static QStringList copyItems();
    int copyIndex() const { return m_copyIndex; }
    void setCopyIndex(int index);

    // Form_Resize: the tops of the controls along the bottom for a window h pixels high.
    static std::vector<std::pair<QString, int>> bottomTops(int height);
    // The controls hidden before the cheque prints: only the fields stay.
    static const QStringList& hiddenWhilePrinting();

    // The form as it goes on paper: payee and city in capitals, every mark cleared.
    void prepareToPrint();
    // cmdImprimir_Click once the window has hidden its controls: prepareToPrint, then
    // ChequePrinting. True when the copies reached the printer; the
    // user has been told either way, and the form unloads next.
    bool cmdImprimir_Click();

private:
    DocumentField& field(QStringView name);
    void selectPayee(int row);

    DocumentForm& m_form;
    LayoutModels& m_models;
    Services m_services;
    DocumentSession m_session;
    QString m_tag;
    QStringList m_payees;
    int m_payeeSelected = -1;
    bool m_payeeListTag = false;
    bool m_payeeListVisible = false;
    int m_payeeDepth = 0;
    bool m_bold = false;
    int m_copyIndex = 0;
};

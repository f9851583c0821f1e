/*
 * Drives the bank cheque form. It fills a DocumentForm's fields from the hand-off, the saved
 * settings and today's date, and keeps the payee field and the payee list in step. It then turns
 * the fields into a ChequePrinting sheet. The DocumentSession member handles activation and holds
 * the dialogs the form shows. Form_Activate splits the tag that handOff stored across the two
 * txtExtenso lines.
 */
#include "documents/chequeform.h"

#include <QDir>

#include "documents/chequetext.h"
#include "documents/documentform.h"
#include "documents/documentnames.h"
#include "documents/layoutmodels.h"
#include "documents/payeelist.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QLocale>

using namespace DocumentNames;

namespace
{

// The design point size of the fields' fonts.
constexpr int kFieldPointSize = 10;

// How deep copying an entry into the payee, which selects an entry again, may go: the prefix
// search settles within two rounds, this only keeps a surprise from looping.
constexpr int kMaxPayeeDepth = 4;

} // namespace

const QString ChequeForm::kCaption = QStringLiteral(" Imprimir Cheque Bancário ");

ChequeForm::ChequeForm(DocumentForm& form, LayoutModels& models, Services services)
    : m_form(form), m_models(models), m_services(services),
      m_session({services.settings, services.messages, services.boxes}, form, models,
                sectionCheque.toString(), kCaption)
{
    // The city the form shows until the user has printed a cheque with another.
    field(txtCidade).text = QStringLiteral("Goiânia - GO");
}

DocumentField& ChequeForm::field(QStringView name)
{
    return m_form.field(name);
}

void ChequeForm::handOff(const DocumentHandOff& handOff)
{
    // The amount text goes straight into txtValor, but the tag is only stored here and reaches the
    // txtExtenso lines at the next Form_Activate.
    field(txtValor).text = handOff.txtValor;
    m_tag = handOff.Tag;
}

void ChequeForm::Form_Load()
{
    SettingsStore& settings = m_services.settings;
    const QString section = sectionCheque.toString();
    m_form.DefineCursores();
    // The city shown so far is the fallback when the setting is absent; on a first run that is the
    // constructor's default.
    field(txtCidade).text = settings.GetSetting(section, keyCidade.toString(), field(txtCidade).text);
    // The form is bold only when the trimmed setting reads as 1; any other or unparsable value
    // leaves regular type.
    m_bold = settings.GetSetting(section, keyNegrito.toString(), QStringLiteral("0")).trimmed().toInt() == 1;
    m_models.fillList();
    // Index 0 means one copy, because cmdImprimir_Click prints the index plus one.
    m_copyIndex = 0;
    const QDate today = m_services.clock.today();
    field(txtDia).text = today.toString(QStringLiteral("dd"));
    field(txtMes).text = QLocale().monthName(today.month(), QLocale::LongFormat).toUpper();
    // chkAno at 1 gives four year digits and any other value gives two; the month is the current
    // locale's long name in capitals.
    field(txtAno).text =
        today.toString(m_models.chkAno() == 1 ? QStringLiteral("yyyy") : QStringLiteral("yy"));
    m_models.cbModelo_Click(0);
    UserFile::Contents read;
    m_payees = m_services.payees.entries(&read);
    // When UserFile::worthTelling says so, an unreadable payee file is reported with its native
    // path and reason, and loading goes on with the entries that came back.
    if (UserFile::worthTelling(read))
        m_services.boxes.show(m_services.messages.TextoRecurso(
                                  UserFile::kNotReadGroup, QDir::toNativeSeparators(m_services.payees.path()),
                                  UserFile::reason(read, m_services.messages)),
                              MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    // With two names or more the user picks one; with one or none the last payee comes back.
    if (m_payees.size() < 2)
        setPayee(settings.GetSetting(section, keyFavorecido.toString(), field(txtFavorecido).text));
}

bool ChequeForm::Form_Activate()
{
    if (!m_session.Form_Activate())
        return false;
    const ChequeText::WordLines lines = ChequeText::splitWords(m_tag);
    field(txtExtenso1).text = lines.line1;
    field(txtExtenso2).text = lines.line2;
    return true;
}

void ChequeForm::setPayee(const QString& text)
{
    field(txtFavorecido).text = text;
    if (m_payees.isEmpty())
        return;
    // With entries present, the typed text also moves the list's selection to the row payeeMatch
    // gives. That selection can copy an entry back through lstFavorecido_Click, which re-enters
    // setPayee.
    selectPayee(ChequeText::payeeMatch(m_payees, text));
}

void ChequeForm::selectPayee(int row)
{
    // Like a list box, a selection that does not change is no click.
    if (row == m_payeeSelected)
        return;
    lstFavorecido_Click(row);
}

void ChequeForm::lstFavorecido_Click(int row)
{
    m_payeeSelected = row >= 0 && row < m_payees.size() ? row : -1;
    // The selections the search makes while the user types never write back into the payee.
    if (m_payeeSelected < 0 || !m_payeeListTag || m_payees.at(m_payeeSelected).isEmpty())
        return;
    // Each copy calls setPayee again, which may select again; at kMaxPayeeDepth nested copies the
    // chain stops and keeps the selection.
    if (m_payeeDepth >= kMaxPayeeDepth)
        return;
    ++m_payeeDepth;
    setPayee(m_payees.at(m_payeeSelected));
    --m_payeeDepth;
}

bool ChequeForm::txtFavorecido_KeyDown(int keyCode)
{
    m_payeeListVisible = true;
    return keyCode == kKeyUp || keyCode == kKeyDown;
}

void ChequeForm::lstFavorecido_GotFocus()
{
    // From the list's first focus on, its selections write their entry into the payee field.
    m_payeeListTag = true;
    if (m_payees.isEmpty())
        return;
    // With no selection the first entry is picked. Its click may already copy it, and the payee
    // field then gets the selected entry once more.
    if (m_payeeSelected < 0)
        selectPayee(0);
    if (m_payeeSelected >= 0)
        setPayee(m_payees.at(m_payeeSelected));
}

QString ChequeForm::deleteHint(const QString& payeeFile)
{
    return QStringLiteral("Para excluir (deletar) algum favorecido, é necessário que você edite o arquivo "
                          "FAVORECIDOS.TXT, disponível no seguinte local:") +
           QStringLiteral("\r\n\r\n") + payeeFile;
}

void ChequeForm::lstFavorecido_KeyDown(int keyCode)
{
    if (keyCode != kKeyDelete)
        return;
    // The session's OwnDialog guard stays alive for as long as the box call runs.
    const DocumentSession::OwnDialog box(m_session);
    m_services.boxes.show(deleteHint(m_services.payees.path()), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Information);
}

QFont ChequeForm::fieldFont(QStringView name) const
{
    // txtReserva always stays in plain Courier. Other fields switch to bold Courier New only with
    // the bold setting on, both at the design size with a typewriter fallback.
    if (name == txtReserva || !m_bold) {
        QFont courier(QStringLiteral("Courier"), kFieldPointSize);
        courier.setStyleHint(QFont::TypeWriter);
        return courier;
    }
    QFont courierNew(QStringLiteral("Courier New"), kFieldPointSize, QFont::Bold);
    courierNew.setStyleHint(QFont::TypeWriter);
    return courierNew;
}

QStringList ChequeForm::copyItems()
{
    return DocumentSession::copyItems();
}

void ChequeForm::setCopyIndex(int index)
{
    // An index outside 0 to kCopies - 1 is ignored, and the previous one stays.
    if (index >= 0 && index < DocumentSession::kCopies)
        m_copyIndex = index;
}

std::vector<std::pair<QString, int>> ChequeForm::bottomTops(int height)
{
    // Tops are measured up from the form's height: at 500 the print button sits at 438 and the
    // copies label at 408.
    return {
        {cmdConf.toString(), height - 88},      {cmdImprimir.toString(), height - 62},
        {lblCopias.toString(), height - 92},    {lstCopias.toString(), height - 62},
        {chkNegrito.toString(), height - 92},   {chkAno.toString(), height - 74},
        {Check2.toString(), height - 56},       {cmdBackup.toString(), height - 88},
        {cmdRestaurar.toString(), height - 62}, {cbModelo.toString(), height - 88},
        {cmdSalvar.toString(), height - 62},
    };
}

const QStringList& ChequeForm::hiddenWhilePrinting()
{
    // The list is built once, on the first call: the cheque's four controls, then DocumentNames'
    // common list.
    static const QStringList names = [] {
        QStringList all = {cmdBackup.toString(), cmdRestaurar.toString(), lstFavorecido.toString(),
                           chkAno.toString()};
        for (QStringView name : DocumentNames::hiddenWhilePrinting)
            all << name.toString();
        return all;
    }();
    return names;
}

void ChequeForm::prepareToPrint()
{
    // Payee and city print in capitals, and the form's selection is cleared before the fields are
    // read.
    field(txtFavorecido).text = field(txtFavorecido).text.toUpper();
    field(txtCidade).text = field(txtCidade).text.toUpper();
    m_form.LimpaSelecao();
}

bool ChequeForm::cmdImprimir_Click()
{
    prepareToPrint();

    ChequePrinting::Sheet sheet;
    sheet.bold = m_bold;
    sheet.copies = m_copyIndex + 1;
    for (int i = 0; i < m_form.fieldCount(); ++i) {
        const DocumentField& f = m_form.field(i);
        // Each field keeps its text, position and name in the sheet, and a negative width becomes
        // 0.
        sheet.fields.push_back({f.text, fieldFont(f.name), double(f.left), double(f.top), f.name,
                                std::max(0.0, double(f.width))});
    }
    const DocumentSession::OwnDialog boxes(m_session);
    ChequePrinting printing({m_services.settings, m_services.messages, m_services.boxes, m_services.payees,
                             m_services.printers, m_services.target});
    return printing.print(std::move(sheet), kCaption);
}

/*
 * Builds and runs the promissory note window. The fields come from the shared form table, the
 * optional background picture sits beneath them, and PrintControls supplies the copies, bold and
 * printer controls. The constructor loads everything in a fixed order and ends with a single sync.
 * PromissoryNote holds the note's values, while DocumentSession tracks unloading and the window's
 * own open dialogs. Every message box and the print run go through an OwnDialog guard, which
 * Form_Activate checks so those boxes do not reset the focus or lay the note out again.
 */
#include "documentwindows/frmpromissoria.h"

#include "controls/textroom.h"
#include "controls/xpbutton.h"
#include "documents/backgroundpicture.h"
#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "documents/formtable.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/printcontrols.h"
#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>

using namespace DocumentNames;

namespace
{

const QString kCaption = QStringLiteral(" Imprimir Nota Promissória");

// The window's client area as designed, in pixels: the note and the controls under it.
constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 460;

// Pairs a field's object name with the tooltip text it gets.
struct Tip {
    QStringView field;
    const char16_t* text;
};

const Tip kTips[] = {
    {txtNumero, u" Número deste Documento "},
    {txtValor, u" Valor da Promissória "},
    {txtAosDias, u" Dia por Extenso "},
    {txtPagarei, u" Pagarei/Pagaremos "},
    {txtCredor, u" Empresa/Pessoa Credora "},
    {txtCredor2, u" CPF/CGC do Credor"},
    {txtExtenso1, u" Extenso na Linha 1 "},
    {txtExtenso2, u" Extenso na Linha 2 "},
    {txtCidade, u" Praça de Pagamento "},
    {txtEmitente, u" Emitente (Devedor) "},
    {txtEmitente2, u" CPF/CGC do Emitente "},
    {txtEndereco, u" Endereço do Emitente "},
    {txtDia, u" Dia "},
    {txtMes, u" Mês "},
    {txtAno, u" Ano "},
    {txtReserva, u" Campo Reserva "},
};

} // namespace

frmPromissoria::frmPromissoria(Services services, const NoteHandOff& handOff, QWidget* owner,
                               bool* screenMessageShown)
    : DocumentWindow(FormTable::promissoria(), services.document, owner), m_services(services),
      m_session({services.document.settings, services.document.messages, services.document.boxes},
                surface()->form(), surface()->models(), sectionPromissoria.toString(), kCaption),
      m_note(surface()->form(),
             PromissoryNote::Services{services.document.settings, services.document.messages,
                                      services.document.boxes, services.document.numbers, services.words,
                                      services.printers, services.target, QLocale()}),
      m_screenMessageShown(screenMessageShown ? screenMessageShown : &m_ownScreenMessageShown)
{
    setObjectName(frmPromissoriaName.toString());
    setWindowTitle(kCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The note reads "Visivel" as a flag: any value the settings take for false leaves it down.
    setWindowFlag(
        Qt::WindowStaysOnTopHint,
        services.document.settings.getBool(QStringLiteral("Configura"), QStringLiteral("Visivel"), true));
    buildControls();

    // The load, in its order: the move cursors, the picture, the note's texts, the bold choice,
    // the size, the models with the first one loaded, one copy, and the due date.
    m_background = BackgroundPicture::load(services.values.CaminhoApp);
    // Without a picture the label stays hidden, and the fields show on the plain surface.
    if (!m_background.isNull()) {
        m_picture->setPixmap(QPixmap::fromImage(m_background));
        m_picture->resize(m_background.size());
        m_picture->show();
    }
    // Uses the stored window size, falling back to the design size converted from pixels to twips.
    resizeTwips(m_note.storedSize(QSize(kDesignWidth * kTwipsPerPixel, kDesignHeight * kTwipsPerPixel)));
    surface()->loadLayout();
    m_note.Form_Load(handOff);
    {
        // The box takes the note's stored bold value without emitting. The explicit call that
        // follows then applies the fonts and copies the value into the models, even when the box
        // already matched.
        const QSignalBlocker block(chkNegrito());
        chkNegrito()->setChecked(m_note.chkNegrito() != 0);
    }
    chkNegrito_Click();
    // Index 0 is one copy, because cmdImprimir_Click adds 1 to the index.
    lstCopias()->setCurrentIndex(0);
    surface()->sync();
}

frmPromissoria::~frmPromissoria() = default;

void frmPromissoria::buildControls()
{
    // The picture ignores the mouse and is lowered beneath its siblings, so clicks and drags reach
    // the fields drawn over it.
    m_picture = new QLabel(surface());
    m_picture->setObjectName(QStringLiteral("Picture"));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->move(0, 0);
    m_picture->hide();
    m_picture->lower();

    // Only fields the surface actually has get a tooltip; the other names in the table are
    // skipped.
    for (const Tip& tip : kTips) {
        if (DocumentFieldEdit* edit = surface()->fieldEdit(tip.field))
            edit->setToolTip(QString::fromUtf16(tip.text));
    }
    surface()->check2()->setText(QStringLiteral("&Ajustar Campos na Promissória  (mover)"));

    buildPrintControls(m_services.printers);
    // clicked comes only from the user, so the constructor's silent setChecked does not reach this
    // handler.
    connect(chkNegrito(), &QCheckBox::clicked, this, [this] { chkNegrito_Click(); });
    connect(cmdImprimir(), &XPButton::Click, this, &frmPromissoria::cmdImprimir_Click);

    // Only sizes are set here; Form_Resize places the controls relative to the window's height.
    surface()->check2()->resize(300, 20);
    chkNegrito()->resize(200, 20);
    printControls().lblCopias()->resize(100, 20);
    lstCopias()->resize(60, 24);
    surface()->cbModelo()->resize(200, 24);
    cmdConf()->resize(160, 26);
    cmdImprimir()->resize(160, 26);
    surface()->cmdSalvar()->resize(160, 26);
}

void frmPromissoria::chkNegrito_Click()
{
    // The note stores the choice as 1 or 0, not as a bool.
    m_note.setChkNegrito(chkNegrito()->isChecked() ? 1 : 0);
    // A model saved now keeps the choice too.
    surface()->models().setChkNegrito(m_note.chkNegrito());
    showFonts();
}

void frmPromissoria::showFonts()
{
    const DocumentForm& form = surface()->form();
    // Every field gets the font the note gives for its name, so switching bold restyles them all
    // at once.
    for (int i = 0; i < form.fieldCount(); ++i) {
        if (DocumentFieldEdit* edit = surface()->fieldEdit(form.field(i).name))
            edit->setFont(m_note.fieldFont(form.field(i).name));
    }
}

void frmPromissoria::cmdHelp_Click()
{
    // While the guard lives the session counts this box as the window's own dialog, so
    // Form_Activate returns early when the box closes.
    const DocumentSession::OwnDialog own(m_session);
    m_services.document.boxes.show(PromissoryNote::helpText(m_services.document.messages, m_services.values),
                                   MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information, windowTitle());
}

void frmPromissoria::dueDate_DblClick()
{
    m_note.toggleDueDate();
    surface()->sync();
}

void frmPromissoria::cmdImprimir_Click()
{
    // A window that has already unloaded does not print again.
    if (unloaded())
        return;
    printControls().beginPrinting();
    // A list index of 0 gives 1 copy, and index 49 gives 50.
    const int copies = lstCopias()->currentIndex() + 1;
    // The form shows the texts as they go on paper before any box speaks of the print.
    m_note.prepareToPrint();
    surface()->sync();
    {
        // The guard keeps the print's own boxes from triggering a fresh activation while the
        // copies go out.
        const DocumentSession::OwnDialog own(m_session);
        m_note.print(copies, m_background, windowTitle());
    }
    surface()->sync();
    // Printing ends the window's life, so it unloads right after the last sync.
    unload();
}

void frmPromissoria::Form_Activate()
{
    // Its own boxes coming and going leave the note as the user has it.
    if (m_session.unloading() || m_session.ownDialogOpen())
        return;
    m_session.Form_Activate();
    if (DocumentFieldEdit* numero = surface()->fieldEdit(txtNumero))
        numero->setFocus(Qt::OtherFocusReason);
    m_note.Form_Activate();
    surface()->sync();
    // A test's width wins when it is 0 or more. Otherwise the window's screen is used, and with no
    // screen it falls back to kNarrowestScreen.
    const int screenWidth = m_screenWidth >= 0 ? m_screenWidth
                            : screen()         ? screen()->geometry().width()
                                               : PromissoryNote::kNarrowestScreen;
    if (PromissoryNote::screenTooNarrow(screenWidth) && !*m_screenMessageShown) {
        *m_screenMessageShown = true;
        const DocumentSession::OwnDialog own(m_session);
        m_services.document.boxes.show(
            m_services.document.messages.TextoRecurso(DocumentMessages::kNoteScreenTooSmall),
            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation, windowTitle());
    }
}

void frmPromissoria::Form_Resize()
{
    const int h = height();
    // Every control is placed from the bottom edge. With the design height of 460, for example,
    // cmdImprimir lands at y 398 and cbModelo at y 372.
    printControls().lblCopias()->move(330, h - 116);
    lstCopias()->move(440, h - 120);
    surface()->check2()->move(8, h - 144);
    chkNegrito()->move(8, h - 108);
    cmdConf()->move(220, h - 88);
    surface()->cbModelo()->move(8, h - 88);
    cmdImprimir()->move(390, h - 62);
    surface()->cmdSalvar()->move(220, h - 62);
    // The places were drawn for narrower letters: a caption that does not fit grows into the
    // room beside it.
    TextRoom::makeRoom(*surface());
}

void frmPromissoria::Form_Unload()
{
    // Keeps the month style when the window unloads.
    m_note.storeMonthStyle();
}

bool frmPromissoria::enterKey(QObject* control)
{
    // Enter walks to the next control, as Tab does; a list keeps its own Enter.
    if (qobject_cast<QComboBox*>(control))
        return false;
    focusNextChild();
    return true;
}

bool frmPromissoria::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the day, month or year field toggles the due date. The event is consumed,
    // so the field's own double-click handling does not run.
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString name = watched->objectName();
        if (name == txtDia || name == txtMes || name == txtAno) {
            dueDate_DblClick();
            return true;
        }
    }
    // All other events go through the shared document window handling.
    return DocumentWindow::eventFilter(watched, event);
}

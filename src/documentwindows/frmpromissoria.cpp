#include "documentwindows/frmpromissoria.h"

#include "controls/xpbutton.h"
#include "documents/backgroundpicture.h"
#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "documents/formtable.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/frmimp.h"
#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QWindow>

using namespace DocumentNames;

namespace
{

const QString kCaption = QStringLiteral(" Imprimir Nota Promissória");

// The window's client area as designed, in pixels: the note and the controls under it.
constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 460;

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

XPButton* button(QStringView name, const QString& caption, QWidget* parent)
{
    auto* b = new XPButton(parent);
    b->setObjectName(name.toString());
    b->setCaption(caption);
    return b;
}

} // namespace

frmPromissoria::frmPromissoria(Services services, const NoteHandOff& handOff, QWidget* owner,
                               bool* screenMessageShown)
    : QDialog(owner), m_services(services),
      m_surface(new DocumentFormWidget(FormTable::promissoria(), services.document, this)),
      m_note(m_surface->form(),
             PromissoryNote::Services{services.document.settings, services.document.messages,
                                      services.document.boxes, services.document.numbers, services.words,
                                      services.printers, services.target, QLocale()}),
      m_screenMessageShown(screenMessageShown ? screenMessageShown : &m_ownScreenMessageShown)
{
    setObjectName(frmPromissoriaName.toString());
    setWindowTitle(kCaption);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (services.document.settings.getBool(QStringLiteral("Configura"), QStringLiteral("Visivel"), true))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    buildControls();

    // The load, in its order: the move cursors, the picture, the note's texts, the bold choice,
    // the size, the models with the first one loaded, one copy, and the due date.
    m_background = BackgroundPicture::load(services.values.CaminhoApp);
    if (!m_background.isNull()) {
        m_picture->setPixmap(QPixmap::fromImage(m_background));
        m_picture->resize(m_background.size());
        m_picture->show();
    }
    const QSize twips = m_note.storedSize(
        QSize(kDesignWidth * PromissoryNote::kTwipsPerPixel, kDesignHeight * PromissoryNote::kTwipsPerPixel));
    resize(std::max(1, twips.width() / PromissoryNote::kTwipsPerPixel),
           std::max(1, twips.height() / PromissoryNote::kTwipsPerPixel));
    m_surface->loadLayout();
    m_note.Form_Load(handOff);
    {
        const QSignalBlocker block(m_chkNegrito);
        m_chkNegrito->setChecked(m_note.chkNegrito() != 0);
    }
    chkNegrito_Click();
    m_lstCopias->setCurrentIndex(0);
    m_surface->sync();

    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &frmPromissoria::focusWindowChanged);
}

frmPromissoria::~frmPromissoria() = default;

void frmPromissoria::buildControls()
{
    m_picture = new QLabel(m_surface);
    m_picture->setObjectName(QStringLiteral("Picture"));
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->move(0, 0);
    m_picture->hide();
    m_picture->lower();

    for (const Tip& tip : kTips) {
        if (DocumentFieldEdit* edit = m_surface->fieldEdit(tip.field))
            edit->setToolTip(QString::fromUtf16(tip.text));
    }
    m_surface->check2()->setText(QStringLiteral("&Ajustar Campos na Promissória  (mover)"));

    m_lblCopias = new QLabel(QStringLiteral("Qtd. de &cópias:"), m_surface);
    m_lblCopias->setObjectName(DocumentNames::lblCopias.toString());
    m_lstCopias = new QComboBox(m_surface);
    m_lstCopias->setObjectName(DocumentNames::lstCopias.toString());
    for (int n = 1; n <= PromissoryNote::kCopies; ++n)
        m_lstCopias->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    m_lblCopias->setBuddy(m_lstCopias);

    m_chkNegrito = new QCheckBox(QStringLiteral("Fonte em &Negrito"), m_surface);
    m_chkNegrito->setObjectName(DocumentNames::chkNegrito.toString());
    connect(m_chkNegrito, &QCheckBox::clicked, this, [this] { chkNegrito_Click(); });

    m_cmdConf = button(DocumentNames::cmdConf, QStringLiteral("S&elecionar Impressora"), m_surface);
    m_cmdImprimir = button(DocumentNames::cmdImprimir, QStringLiteral("&Imprimir"), m_surface);
    connect(m_cmdConf, &XPButton::Click, this, &frmPromissoria::cmdConf_Click);
    connect(m_cmdImprimir, &XPButton::Click, this, &frmPromissoria::cmdImprimir_Click);
    connect(m_surface->cmdHelp(), &XPButton::Click, this, &frmPromissoria::cmdHelp_Click);

    m_surface->check2()->resize(300, 20);
    m_chkNegrito->resize(200, 20);
    m_lblCopias->resize(100, 20);
    m_lstCopias->resize(60, 24);
    m_surface->cbModelo()->resize(200, 24);
    m_cmdConf->resize(160, 26);
    m_cmdImprimir->resize(160, 26);
    m_surface->cmdSalvar()->resize(160, 26);
}

template <typename F> void frmPromissoria::ownPrompt(F&& show)
{
    ++m_promptsOpen;
    struct Closed {
        int& open;
        ~Closed() { --open; }
    } closed{m_promptsOpen};
    show();
}

void frmPromissoria::chkNegrito_Click()
{
    m_note.setChkNegrito(m_chkNegrito->isChecked() ? 1 : 0);
    // A model saved now keeps the choice too.
    m_surface->models().setChkNegrito(m_note.chkNegrito());
    showFonts();
}

void frmPromissoria::showFonts()
{
    const DocumentForm& form = m_surface->form();
    for (int i = 0; i < form.fieldCount(); ++i) {
        if (DocumentFieldEdit* edit = m_surface->fieldEdit(form.field(i).name))
            edit->setFont(m_note.fieldFont(form.field(i).name));
    }
}

void frmPromissoria::cmdConf_Click()
{
    ownPrompt([&] {
        frmImp choice(m_services.document.settings, m_services.printers, m_services.document.boxes, this);
        choice.exec();
    });
}

void frmPromissoria::cmdHelp_Click()
{
    ownPrompt([&] {
        m_services.document.boxes.show(
            PromissoryNote::helpText(m_services.document.messages, m_services.values),
            MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information, windowTitle());
    });
}

void frmPromissoria::dueDate_DblClick()
{
    m_note.toggleDueDate();
    m_surface->sync();
}

void frmPromissoria::cmdImprimir_Click()
{
    // Only the note stays on the window while it prints.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_cmdImprimir, m_surface->cmdSalvar(), m_cmdConf, m_surface->check2(), m_surface->cbModelo(),
             m_chkNegrito, m_surface->lblLocal(), m_surface->cmdHelp(), m_lblCopias, m_lstCopias})
        control->hide();
    QPalette white = m_surface->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_surface->setPalette(white);
    const int copies = m_lstCopias->currentIndex() + 1;
    ownPrompt([&] { m_note.print(copies, m_background, windowTitle()); });
    m_surface->sync();
    done(QDialog::Accepted);
}

void frmPromissoria::Form_Activate()
{
    if (DocumentFieldEdit* numero = m_surface->fieldEdit(txtNumero))
        numero->setFocus(Qt::OtherFocusReason);
    m_note.Form_Activate();
    m_surface->sync();
    const int screenWidth = m_screenWidth >= 0 ? m_screenWidth
                            : screen()         ? screen()->geometry().width()
                                               : PromissoryNote::kNarrowestScreen;
    if (PromissoryNote::screenTooNarrow(screenWidth) && !*m_screenMessageShown) {
        *m_screenMessageShown = true;
        ownPrompt([&] {
            m_services.document.boxes.show(
                m_services.document.messages.TextoRecurso(DocumentMessages::kNoteScreenTooSmall),
                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation, windowTitle());
        });
    }
}

void frmPromissoria::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Offscreen and on some desktops no activation follows the show: the show counts as one.
    if (!m_wasActive) {
        m_wasActive = true;
        Form_Activate();
    }
}

void frmPromissoria::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_wasActive && !m_unloading &&
        m_promptsOpen == 0)
        Form_Activate();
}

void frmPromissoria::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_surface->setGeometry(rect());
    const int h = height();
    m_lblCopias->move(330, h - 116);
    m_lstCopias->move(440, h - 120);
    m_surface->check2()->move(8, h - 144);
    m_chkNegrito->move(8, h - 108);
    m_cmdConf->move(220, h - 88);
    m_surface->cbModelo()->move(8, h - 88);
    m_cmdImprimir->move(390, h - 62);
    m_surface->cmdSalvar()->move(220, h - 62);
}

void frmPromissoria::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
    QDialog::closeEvent(event);
}

void frmPromissoria::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmPromissoria::Form_Unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    m_note.storeOnUnload(size() * PromissoryNote::kTwipsPerPixel);
    if (m_surface->form().layoutUnsaved()) {
        const QString question = m_services.document.messages.TextoRecurso(
            DocumentMessages::kAskSaveLayout, m_surface->cbModelo()->currentText().toUpper());
        MessageBoxes::Answer answer = MessageBoxes::Answer::No;
        ownPrompt([&] {
            answer = m_services.document.boxes.show(question, MessageBoxes::Buttons::YesNoDefaultNo,
                                                    MessageBoxes::Icon::Question, windowTitle());
        });
        if (answer == MessageBoxes::Answer::Yes)
            ownPrompt([&] { m_surface->cmdSalvar_Click(); });
    }
}

// Another window of the program took the activation: the note closes, unless the window is one
// it opened itself (a box, the printer choice) or the focus only left the program.
void frmPromissoria::focusWindowChanged(QWindow* window)
{
    if (window && window == windowHandle())
        return;
    if (!m_wasActive || m_unloading || m_promptsOpen > 0 || !isVisible())
        return;
    if (!window || !window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    for (QWindow* w = window; w; w = w->transientParent()) {
        if (w == windowHandle())
            return;
    }
    // The windows under the note (the one that opened it) take no input while it is up, even
    // when the desktop hands them the focus.
    for (QWidget* under = parentWidget(); under; under = under->parentWidget()) {
        if (under->window()->windowHandle() == window)
            return;
    }
    if (window->modality() == Qt::NonModal)
        return;
    done(QDialog::Rejected);
}

bool frmPromissoria::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString name = watched->objectName();
        if (name == txtDia || name == txtMes || name == txtAno) {
            dueDate_DblClick();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            done(QDialog::Rejected);
            return true;
        }
        // Enter walks to the next control, as Tab does; a list keeps its own Enter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !qobject_cast<QComboBox*>(watched)) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            cmdHelp_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

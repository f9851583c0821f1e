/*
 * Builds and drives the cheque window: a DocumentWindow whose surface holds the cheque fields,
 * plus a payee list, the print controls, a four-digit-year box and backup and restore buttons.
 * Each user action goes to the ChequeForm m_cheque and is followed by sync(). sync() redraws the
 * surface and then, through syncOwnControls, sets this window's own controls from the form's
 * state. m_syncing is raised during that pass, so the signals fired by setting the controls are
 * not fed back to the form as user actions. Form_Resize places the bottom controls from kPlaces,
 * with tops from ChequeForm::bottomTops.
 */
#include "documentwindows/frmcheque.h"

#include "controls/textroom.h"
#include "controls/xpbutton.h"
#include "documents/documentmessages.h"
#include "documents/documentnames.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/printcontrols.h"
#include "platform/messagetable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

using namespace DocumentNames;

namespace
{

// Where each control along the bottom stands across the window and how big it is; its top
// follows the window's height (ChequeForm::bottomTops).
struct Place {
    QStringView name;
    int left;
    int width;
    int height;
};

// Some entries share their left, width and height (cmdConf and cmdImprimir; chkNegrito, chkAno and
// Check2; cmdBackup and cmdRestaurar; cbModelo and cmdSalvar), so those controls differ only in
// the top bottomTops gives them.
constexpr Place kPlaces[] = {
    {cmdConf, 8, 140, 24},    {cmdImprimir, 8, 140, 24},  {lblCopias, 156, 100, 16},
    {lstCopias, 156, 56, 24}, {chkNegrito, 262, 224, 17}, {chkAno, 262, 224, 17},
    {Check2, 262, 224, 17},   {cmdBackup, 490, 72, 24},   {cmdRestaurar, 490, 72, 24},
    {cbModelo, 566, 128, 24}, {cmdSalvar, 566, 128, 24},
};

// The tops count from the outer edge of the window, its title bar included: this much above
// the inner area.
constexpr int kTitleBarHeight = 30;

// The key codes the payee handlers know.
int keyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Up:
        return ChequeForm::kKeyUp;
    case Qt::Key_Down:
        return ChequeForm::kKeyDown;
    case Qt::Key_Delete:
        return ChequeForm::kKeyDelete;
    // Any other key reaches the payee handlers as 0.
    default:
        return 0;
    }
}

} // namespace

// surface() can be used in the initializer list because the DocumentWindow base, which creates the
// surface, is built first; the cheque logic binds to that surface's form and models.
frmCheque::frmCheque(Services services, QWidget* owner)
    : DocumentWindow(FormTable::cheque(), services.document, owner), m_payees(services.payees),
      m_cheque(surface()->form(), surface()->models(),
               {services.document.settings, services.document.messages, services.document.boxes,
                services.document.numbers, services.document.clock, m_payees, services.printers,
                services.target}),
      m_backup(services.document.settings, services.document.messages, services.document.boxes,
               services.files, services.values, services.document.numbers, services.disk)
{
    setObjectName(QStringLiteral("frmCheque"));
    setWindowTitle(ChequeForm::kCaption);
    DocumentFormWidget* s = surface();

    const std::pair<QStringView, const char*> tips[] = {
        {txtValor, " Valor do Cheque "},
        {txtExtenso1, " Extenso na Linha 1 "},
        {txtExtenso2, " Extenso na Linha 2 "},
        {txtFavorecido, " Favorecido "},
        {txtCidade, " Cidade Local "},
        {txtDia, " Dia "},
        {txtMes, " Mês "},
        {txtAno, " Ano "},
        {txtReserva, " Campo Reserva "},
    };
    for (const auto& [field, tip] : tips)
        s->fieldEdit(field)->setToolTip(QString::fromUtf8(tip));

    // The list is a child of the surface and starts hidden; syncOwnControls shows it only when the
    // cheque says so.
    m_lstFavorecido = new QListWidget(s);
    m_lstFavorecido->setObjectName(DocumentNames::lstFavorecido.toString());
    m_lstFavorecido->setToolTip(QStringLiteral(" Lista dos Favorecidos "));
    m_lstFavorecido->setAccessibleName(
        services.document.messages.TextoRecurso(DocumentMessages::kPayeeListName));
    m_lstFavorecido->hide();
    // The list drops under the payee field and offers payees for it alone.
    s->followField(txtFavorecido, m_lstFavorecido);

    // Must come before lstCopias(), chkNegrito() and cmdImprimir() are used below, since those
    // read the print controls built here.
    buildPrintControls(services.printers);
    m_chkAno = new QCheckBox(QStringLiteral("&Usar 4 dígitos para o ANO"), s);
    m_chkAno->setObjectName(DocumentNames::chkAno.toString());
    s->check2()->setText(QStringLiteral("&Ajustar Campos no Cheque  (mover)"));

    m_cmdBackup = s->addButton(DocumentNames::cmdBackup, QStringLiteral("&Backup"));
    // Linux has no registry editor to open a backup with: the window reads it back itself.
    m_cmdRestaurar = s->addButton(DocumentNames::cmdRestaurar, QStringLiteral("&Restaurar"));

    // Loads the cheque's state first, because the payee entries and the stored size read below
    // come from it.
    m_cheque.Form_Load();
    m_lstFavorecido->addItems(m_cheque.payeeEntries());
    // The design size in pixels becomes twips as the fallback for the stored size; for example,
    // 700 pixels becomes 700 * 15 = 10500 twips.
    const QSize design(kDesignWidth * kTwipsPerPixel, kDesignHeight * kTwipsPerPixel);
    resizeTwips(m_cheque.session().storedSizeTwips(design));
    sync();

    DocumentFieldEdit* payee = s->fieldEdit(txtFavorecido);
    // textEdited fires only for the user's typing, not for text set by sync, so redrawing does not
    // loop back here.
    connect(payee, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_cheque.setPayee(text);
        sync();
    });
    // Lets this window's eventFilter see the payee field's Up, Down and Delete.
    payee->installEventFilter(this);
    connect(s->fieldEdit(txtCidade), &DocumentFieldEdit::fieldFocused, this, [this] {
        m_cheque.txtCidade_GotFocus();
        sync();
    });
    // Setting the current row in syncOwnControls also fires this signal, hence the m_syncing
    // guard.
    connect(m_lstFavorecido, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_syncing)
            return;
        m_cheque.lstFavorecido_Click(row);
        sync();
    });
    // A click on the row that is already current changes no row, so clicks are handled here too.
    connect(m_lstFavorecido, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_cheque.lstFavorecido_Click(m_lstFavorecido->row(item));
        sync();
    });
    m_lstFavorecido->installEventFilter(this);
    // The copy count only changes the stored choice, so no redraw follows.
    connect(lstCopias(), &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            m_cheque.setCopyIndex(index);
    });
    connect(chkNegrito(), &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_cheque.chkNegrito_Click(on);
        sync();
    });
    connect(m_chkAno, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        // The year choice is kept in the layout models as 1 or 0.
        surface()->models().setChkAno(on ? 1 : 0);
        sync();
    });
    connect(cmdImprimir(), &XPButton::Click, this, &frmCheque::cmdImprimir_Click);
    connect(m_cmdBackup, &XPButton::Click, this, &frmCheque::cmdBackup_Click);
    connect(m_cmdRestaurar, &XPButton::Click, this, &frmCheque::cmdRestaurar_Click);
}

frmCheque::~frmCheque() = default;

void frmCheque::handOff(const DocumentHandOff& handOff)
{
    m_cheque.handOff(handOff);
    sync();
}

void frmCheque::sync()
{
    surface()->sync();
}

void frmCheque::syncOwnControls()
{
    m_syncing = true;
    DocumentFormWidget* s = surface();
    for (int i = 0; i < s->form().fieldCount(); ++i) {
        const QString& name = s->form().field(i).name;
        // Each field gets the font the cheque assigns to that field name.
        s->fieldEdit(name)->setFont(m_cheque.fieldFont(name));
    }
    const QPointF list = s->form().payeeListPosition();
    // The list keeps a fixed 300 by 96 size at the position the form computes for it.
    m_lstFavorecido->setGeometry(int(list.x()), int(list.y()), 300, 96);
    // Printing keeps the list hidden even when the cheque would show it.
    m_lstFavorecido->setVisible(m_cheque.payeeListVisible() && !printControls().printing());
    if (m_lstFavorecido->isVisible())
        m_lstFavorecido->raise();
    m_lstFavorecido->setCurrentRow(m_cheque.payeeSelected());
    lstCopias()->setCurrentIndex(m_cheque.copyIndex());
    chkNegrito()->setChecked(m_cheque.bold());
    m_chkAno->setChecked(s->models().chkAno() == 1);
    m_syncing = false;
}

void frmCheque::Form_Resize()
{
    DocumentFormWidget* s = surface();
    // bottomTops counts from the outer edge, so the title bar height is added; for example, an
    // inner height of 400 is passed as 430.
    for (const auto& [name, top] : ChequeForm::bottomTops(height() + kTitleBarHeight)) {
        QWidget* control = s->findChild<QWidget*>(name);
        // A name with no matching widget on the surface is skipped.
        if (!control)
            continue;
        for (const Place& place : kPlaces) {
            if (place.name == name)
                control->setGeometry(place.left, top, place.width, place.height);
        }
    }
    // The copies label sits in the same column as lstCopias, so it is raised to stay visible.
    printControls().lblCopias()->raise();
    // The places were drawn for narrower letters: a caption that does not fit grows into the
    // room beside it.
    TextRoom::makeRoom(*s);
}

void frmCheque::Form_Activate()
{
    // Activation can still arrive after the unload; the cheque is left as it is then.
    if (unloaded())
        return;
    m_cheque.Form_Activate();
    sync();
    surface()->fieldEdit(txtFavorecido)->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmCheque::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == surface()->fieldEdit(txtFavorecido) && event->type() == QEvent::KeyPress) {
        // A key the payee handler takes moves the focus to the list and is consumed; any other key
        // still redraws and goes on to the window's Enter, Esc and F1 handling.
        if (m_cheque.txtFavorecido_KeyDown(keyCode(static_cast<QKeyEvent*>(event)->key()))) {
            sync();
            m_lstFavorecido->setFocus(Qt::TabFocusReason);
            return true;
        }
        sync();
    } else if (watched == m_lstFavorecido) {
        if (event->type() == QEvent::FocusIn) {
            m_cheque.lstFavorecido_GotFocus();
            sync();
        } else if (event->type() == QEvent::FocusOut) {
            // Losing focus needs no redraw.
            m_cheque.lstFavorecido_LostFocus();
        } else if (event->type() == QEvent::KeyPress) {
            m_cheque.lstFavorecido_KeyDown(keyCode(static_cast<QKeyEvent*>(event)->key()));
        }
    }
    // Every event goes on to the window's filter, so the keys watched here still get Enter, Esc
    // and F1 handling.
    return DocumentWindow::eventFilter(watched, event);
}

void frmCheque::cmdImprimir_Click()
{
    if (unloaded())
        return;
    // Hides the controls that are not printed; syncOwnControls keeps the payee list hidden while
    // this lasts.
    printControls().beginPrinting(ChequeForm::hiddenWhilePrinting());
    // The form shows the texts as they go on paper before any box speaks of the print.
    m_cheque.prepareToPrint();
    sync();
    m_cheque.cmdImprimir_Click();
    sync();
    // The window unloads after every print.
    unload();
}

void frmCheque::cmdBackup_Click()
{
    // Held for the backup's length, so the session knows one of the form's own dialogs is up.
    const DocumentSession::OwnDialog dialog(session());
    const QSize twips = sizeTwips();
    // The stored size goes in as text, height before width.
    m_backup.cmdBackup_Click(QString::number(twips.height()), QString::number(twips.width()), this);
}

void frmCheque::cmdRestaurar_Click()
{
    bool restored = false;
    {
        const DocumentSession::OwnDialog dialog(session());
        restored = m_backup.cmdRestaurar_Click(this);
    }
    // The layout is read again only when a backup was actually restored.
    if (restored)
        surface()->reloadLayout();
}

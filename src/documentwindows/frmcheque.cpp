#include "documentwindows/frmcheque.h"

#include "controls/xpbutton.h"
#include "documents/documentnames.h"
#include "documentwindows/documentfieldedit.h"
#include "documentwindows/documentformwidget.h"
#include "documentwindows/frmimp.h"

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
    default:
        return 0;
    }
}

XPButton* button(QWidget* parent, QStringView name, const QString& caption)
{
    auto* b = new XPButton(parent);
    b->setObjectName(name.toString());
    b->setCaption(caption);
    return b;
}

QCheckBox* checkBox(QWidget* parent, QStringView name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name.toString());
    return box;
}

} // namespace

frmCheque::frmCheque(Services services, QWidget* owner)
    : DocumentWindow(FormTable::cheque(), services.document, owner), m_services(services),
      m_payees(services.payees),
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

    m_lstFavorecido = new QListWidget(s);
    m_lstFavorecido->setObjectName(DocumentNames::lstFavorecido.toString());
    m_lstFavorecido->setToolTip(QStringLiteral(" Lista dos Favorecidos "));
    m_lstFavorecido->hide();

    m_lblCopias = new QLabel(QStringLiteral("Qtd. de &cópias:"), s);
    m_lblCopias->setObjectName(DocumentNames::lblCopias.toString());
    m_lstCopias = new QComboBox(s);
    m_lstCopias->setObjectName(DocumentNames::lstCopias.toString());
    m_lstCopias->addItems(ChequeForm::copyItems());
    m_lblCopias->setBuddy(m_lstCopias);

    m_chkNegrito = checkBox(s, DocumentNames::chkNegrito, QStringLiteral("Fonte em &Negrito"));
    m_chkAno = checkBox(s, DocumentNames::chkAno, QStringLiteral("&Usar 4 dígitos para o ANO"));
    s->check2()->setText(QStringLiteral("&Ajustar Campos no Cheque  (mover)"));

    m_cmdConf = button(s, DocumentNames::cmdConf, QStringLiteral("S&elecionar Impressora"));
    m_cmdImprimir = button(s, DocumentNames::cmdImprimir, QStringLiteral("&Imprimir"));
    m_cmdBackup = button(s, DocumentNames::cmdBackup, QStringLiteral("&Backup"));
    // Linux has no registry editor to open a backup with: the window reads it back itself.
    m_cmdRestaurar = button(s, DocumentNames::cmdRestaurar, QStringLiteral("&Restaurar"));

    m_cheque.Form_Load();
    m_lstFavorecido->addItems(m_cheque.payeeEntries());
    const QSize design(kDesignWidth * kTwipsPerPixel, kDesignHeight * kTwipsPerPixel);
    resizeTwips(m_cheque.session().storedSizeTwips(design));
    sync();

    DocumentFieldEdit* payee = s->fieldEdit(txtFavorecido);
    connect(payee, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_cheque.setPayee(text);
        sync();
    });
    payee->installEventFilter(this);
    connect(s->fieldEdit(txtCidade), &DocumentFieldEdit::fieldFocused, this, [this] {
        m_cheque.txtCidade_GotFocus();
        sync();
    });
    connect(m_lstFavorecido, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_syncing)
            return;
        m_cheque.lstFavorecido_Click(row);
        sync();
    });
    connect(m_lstFavorecido, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_cheque.lstFavorecido_Click(m_lstFavorecido->row(item));
        sync();
    });
    m_lstFavorecido->installEventFilter(this);
    connect(m_lstCopias, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_syncing)
            m_cheque.setCopyIndex(index);
    });
    connect(m_chkNegrito, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_cheque.chkNegrito_Click(on);
        sync();
    });
    connect(m_chkAno, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        surface()->models().setChkAno(on ? 1 : 0);
        sync();
    });
    connect(m_cmdConf, &XPButton::Click, this, &frmCheque::cmdConf_Click);
    connect(m_cmdImprimir, &XPButton::Click, this, &frmCheque::cmdImprimir_Click);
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
        s->fieldEdit(name)->setFont(m_cheque.fieldFont(name));
    }
    const QPointF list = s->form().payeeListPosition();
    m_lstFavorecido->setGeometry(int(list.x()), int(list.y()), 300, 96);
    m_lstFavorecido->setVisible(m_cheque.payeeListVisible() && !m_printing);
    if (m_lstFavorecido->isVisible())
        m_lstFavorecido->raise();
    m_lstFavorecido->setCurrentRow(m_cheque.payeeSelected());
    m_lstCopias->setCurrentIndex(m_cheque.copyIndex());
    m_chkNegrito->setChecked(m_cheque.bold());
    m_chkAno->setChecked(s->models().chkAno() == 1);
    if (m_printing) {
        for (const QString& name : ChequeForm::hiddenWhilePrinting()) {
            if (QWidget* control = s->findChild<QWidget*>(name))
                control->hide();
        }
    }
    m_syncing = false;
}

void frmCheque::Form_Resize()
{
    DocumentFormWidget* s = surface();
    for (const auto& [name, top] : ChequeForm::bottomTops(height() + kTitleBarHeight)) {
        QWidget* control = s->findChild<QWidget*>(name);
        if (!control)
            continue;
        for (const Place& place : kPlaces) {
            if (place.name == name)
                control->setGeometry(place.left, top, place.width, place.height);
        }
    }
    m_lblCopias->raise();
}

void frmCheque::Form_Activate()
{
    if (unloaded())
        return;
    m_cheque.Form_Activate();
    sync();
    surface()->fieldEdit(txtFavorecido)->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmCheque::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == surface()->fieldEdit(txtFavorecido) && event->type() == QEvent::KeyPress) {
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
            m_cheque.lstFavorecido_LostFocus();
        } else if (event->type() == QEvent::KeyPress) {
            m_cheque.lstFavorecido_KeyDown(keyCode(static_cast<QKeyEvent*>(event)->key()));
        }
    }
    return DocumentWindow::eventFilter(watched, event);
}

void frmCheque::cmdConf_Click()
{
    const DocumentSession::OwnDialog dialog(session());
    frmImp choice(m_services.document.settings, m_services.printers, m_services.document.boxes, this);
    choice.exec();
}

void frmCheque::cmdImprimir_Click()
{
    if (unloaded())
        return;
    m_printing = true;
    // The window goes to paper as its fields alone, on white.
    QPalette white = surface()->palette();
    white.setColor(QPalette::Window, Qt::white);
    surface()->setPalette(white);
    sync();
    m_cheque.cmdImprimir_Click();
    sync();
    unload();
}

void frmCheque::cmdBackup_Click()
{
    const DocumentSession::OwnDialog dialog(session());
    const QSize twips = sizeTwips();
    m_backup.cmdBackup_Click(QString::number(twips.height()), QString::number(twips.width()), this);
}

void frmCheque::cmdRestaurar_Click()
{
    bool restored = false;
    {
        const DocumentSession::OwnDialog dialog(session());
        restored = m_backup.cmdRestaurar_Click(this);
    }
    if (restored)
        surface()->reloadLayout();
}

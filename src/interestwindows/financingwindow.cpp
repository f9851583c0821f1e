/*
 * Builds the modal financing dialog for either variant around a FinancingForm, which keeps every
 * box's text and decides what keys and buttons do. The window lays out the widgets, forwards each
 * edit, focus move, key and click to the form, and then calls showForm to copy the form's state
 * back into the widgets. Keys reach the form through an event filter that watchKeys installs on
 * each child built so far. unload is the single way out: it runs the form's query-unload once,
 * ends the dialog with a result and hands the activation back to the owner.
 */
#include "interestwindows/financingwindow.h"

#include "controls/readablecolour.h"
#include "controls/xpbutton.h"
#include "interest/interestmessages.h"
#include "interestwindows/financingbox.h"
#include "platform/fontkind.h"
#include "platform/messagetable.h"
#include "platform/numlockkeeper.h"
#include "platform/options.h"
#include "services/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace
{

using Box = FinancingForm::Box;

// Ctrl+C arrives as one character with code 3. Passing it on keeps the line edit's own copy, and
// the form never sees the key.
constexpr int kCopy = 3; // Ctrl+C: copies, changes nothing

const QColor kLightYellow(255, 255, 192);
const QColor kLightCyan(192, 255, 255);
const QColor kDarkBlue(0, 0, 192);

// Each caption of the window and its message group.
struct CaptionRow {
    const char* control;
    int group;
};
// applyCaptions finds each label by object name in m_labels, so each name here must match one
// given to addLabel. A name with no label is skipped.
const CaptionRow kCaptions[] = {
    {"lblAgiota", 137}, {"lblCapit", 138}, {"lblFixas", 139}, {"lbl1(0)", 141},
    {"lbl1(1)", 142},   {"lbl1(2)", 143},  {"lbl1(3)", 144},  {"lbl1(4)", 145},
    {"lbl1(5)", 146},   {"lbl1(6)", 147},  {"lbl1(7)", 148},  {"lbl2", 149},
};
constexpr int kCaptionAjuda = 125;
constexpr int kCaptionVista = 150;
constexpr int kCaptionCalcular = 151;
constexpr int kCaptionDescontar = 152;
constexpr int kCaptionCapitalizar = 153;

// A label shows a line break of the message table as one.
QString shown(const QString& text)
{
    // Message texts carry CR LF. Each pair becomes a single newline, which a label breaks on.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Every tool button gets the Tahoma font through FontKind and a minimum size of 110 by 26 pixels.
XPButton* flatButton(const char* name, QWidget* parent)
{
    auto* button = new XPButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont font = button->Font();
    FontKind::apply(font, QStringLiteral("Tahoma"));
    button->setFont(font);
    button->setMinimumSize(110, 26);
    return button;
}

} // namespace

// The order matters. Captions need the controls, and watchKeys only reaches widgets that already
// exist. Form_Load runs before the first showForm, so the boxes open with the loaded texts.
FinancingWindow::FinancingWindow(FinancingVariant variant, const Services& services,
                                 CalculatorPort& calculator, PromissoryNoteRequests* notes, QWidget* owner)
    : QDialog(owner),
      m_form(variant, FinancingFormServices{services.messages, services.values, services.numbers,
                                            services.boxes, services.clock, calculator, notes}),
      m_messages(services.messages), m_options(services.options), m_numLock(services.numLock)
{
    setObjectName(variant == FinancingVariant::Juro2 ? QStringLiteral("frmJuro2")
                                                     : QStringLiteral("frmJuro"));
    setModal(true);
    // The option to stay on top of other windows holds for the tool windows too.
    if (m_options.flag(Options::Key::Visivel))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    applyCaptions();
    watchKeys();
    m_form.Form_Load();
    showForm();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FinancingWindow::focusWindowChanged);
}

FinancingWindow::~FinancingWindow() = default;

FinancingBox* FinancingWindow::addBox(Box box)
{
    auto* edit = new FinancingBox(this);
    // The box takes the form's name for it, which also makes it reachable by object name.
    edit->setObjectName(FinancingForm::name(box));
    QFont font = FontKind::font(QStringLiteral("Tahoma"), 9.75);
    font.setBold(true);
    edit->setFont(font);
    // What reaches a box is what the window's key rules let through: no paste of anything else.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    // m_boxes maps each Box to its widget, and keyPress reverses the map with key(). Each Box is
    // therefore added once.
    m_boxes.insert(box, edit);
    // textEdited fires on the user's edits and not on setText. showForm writing texts back
    // therefore does not feed setText again.
    connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) {
        m_form.setText(box, text);
        showForm();
    });
    edit->gotFocus = [this, edit, box] {
        // Runs on a user's focus move and selects the first focusSelection characters, capped at
        // the text's length. For example, a limit of 5 on "12" selects 2 characters. A count of 0
        // leaves the line edit's own selection.
        const int count = std::min<int>(FinancingForm::focusSelection(box), int(edit->text().size()));
        if (count > 0)
            edit->setSelection(0, count);
    };
    edit->lostFocus = [this, box] {
        // Once unloading has begun, a box losing focus as the dialog closes is not passed to the
        // form.
        if (m_unloading)
            return;
        m_form.lostFocus(box);
        showForm();
    };
    return edit;
}

void FinancingWindow::buildControls()
{
    const bool juro2 = m_form.variant() == FinancingVariant::Juro2;
    auto* outer = new QVBoxLayout(this);
    QFont titleFont = FontKind::font(QStringLiteral("Tahoma"), 8.25);
    titleFont.setBold(true);

    buildMotto(outer, titleFont);
    QGridLayout* grid = buildInstalmentFrame(outer, titleFont);
    addInstalmentBoxes();
    // Each lay function returns the next free grid row. The second variant's first-instalment rows
    // therefore push the rate rows down.
    int row = layInstalmentRows(grid, juro2);
    if (juro2)
        row = layFirstInstalmentRows(grid, row);
    layRateAndTotalRows(grid, row, juro2);
    buildSavingsFrame(outer, titleFont);

    connect(m_cmdCalcular, &XPButton::Click, this, &FinancingWindow::cmdCalcular_Click);
    connect(m_cmdDescontar, &XPButton::Click, this, &FinancingWindow::cmdDescontar_Click);
    connect(m_cmdCapitalizar, &XPButton::Click, this, &FinancingWindow::cmdCapitalizar_Click);
    connect(m_cmdAjuda, &XPButton::Click, this, [this] { m_form.cmdAjuda_Click(); });

    // The tab chain needs m_command1 and m_command2, which the lay functions create, so it is
    // built last.
    chainTabOrder(juro2);
}

QLabel* FinancingWindow::addLabel(const char* name, QWidget* buddy)
{
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (buddy)
        l->setBuddy(buddy);
    // Keyed by object name so that applyCaptions can fill in texts from kCaptions.
    m_labels.insert(l->objectName(), l);
    return l;
}

void FinancingWindow::buildMotto(QVBoxLayout* outer, const QFont& titleFont)
{
    QLabel* agiota = addLabel("lblAgiota");
    agiota->setAlignment(Qt::AlignCenter);
    agiota->setFont(titleFont);
    QPalette motto = agiota->palette();
    // The motto's dark blue stands on the desktop's background: lightened where that is dark.
    motto.setColor(QPalette::WindowText, ReadableColour::on(kDarkBlue, motto.color(QPalette::Window)));
    agiota->setPalette(motto);
    outer->addWidget(agiota);
}

// The instalment block's title, its help button and the frame its rows go in.
QGridLayout* FinancingWindow::buildInstalmentFrame(QVBoxLayout* outer, const QFont& titleFont)
{
    QLabel* fixas = addLabel("lblFixas");
    fixas->setAlignment(Qt::AlignCenter);
    fixas->setFont(titleFont);
    auto* fixed = new QFrame(this);
    fixed->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(fixed);
    m_cmdAjuda = flatButton("cmdAjuda", this);
    auto* head = new QHBoxLayout;
    head->addStretch();
    head->addWidget(fixas);
    head->addStretch();
    head->addWidget(m_cmdAjuda);
    outer->addLayout(head);
    outer->addWidget(fixed);
    return grid;
}

// The boxes both variants have, the cash tick and the calculate button.
void FinancingWindow::addInstalmentBoxes()
{
    FinancingBox* valVista = addBox(Box::txtValVista);
    FinancingBox* valPrest = addBox(Box::txtValPrest);
    FinancingBox* parcelas = addBox(Box::txtParcelas);
    FinancingBox* dias = addBox(Box::txtDias);
    FinancingBox* juroAp = addBox(Box::txtJuroAp);
    FinancingBox* juroTot = addBox(Box::txtJuroTot);
    FinancingBox* valFinal = addBox(Box::txtValFinal);
    // Money boxes are right-aligned, and counts, days and the rate are centred.
    for (FinancingBox* b : {valVista, valPrest, juroTot, valFinal})
        b->setAlignment(Qt::AlignRight);
    for (FinancingBox* b : {parcelas, dias, juroAp})
        b->setAlignment(Qt::AlignCenter);
    ReadableColour::fixColours(valPrest, kLightYellow, kDarkBlue);
    ReadableColour::fixColours(juroAp, kLightYellow, kDarkBlue);
    for (FinancingBox* b : {juroTot, valFinal}) {
        b->setReadOnly(true);
        // ClickFocus keeps the read-only results out of the Tab walk while they can still be
        // clicked into.
        b->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
        ReadableColour::fixColours(b, kLightCyan);
    }
    m_chkVista = new QCheckBox(this);
    m_chkVista->setObjectName(QStringLiteral("chkVista"));
    // clicked, unlike toggled, comes only from the user, so the form hears of the tick only when
    // the user changes it.
    connect(m_chkVista, &QCheckBox::clicked, this, [this](bool ticked) {
        m_form.setChkVista(ticked);
        showForm();
    });
    m_cmdCalcular = flatButton("cmdCalcular", this);
}

// The rows from the cash value to the days between instalments; the row that follows.
int FinancingWindow::layInstalmentRows(QGridLayout* grid, bool secondVariant)
{
    FinancingBox* valVista = box(Box::txtValVista);
    FinancingBox* valPrest = box(Box::txtValPrest);
    FinancingBox* parcelas = box(Box::txtParcelas);
    FinancingBox* dias = box(Box::txtDias);
    // Column 0 holds the labels and columns 1 to 2 hold the boxes. The instalment count shares its
    // row with the calculate button in column 2.
    int row = 0;
    grid->addWidget(addLabel("lbl1(0)", valVista), row, 0);
    grid->addWidget(valVista, row++, 1, 1, 2);
    grid->addWidget(addLabel("lbl1(1)", valPrest), row, 0);
    grid->addWidget(valPrest, row++, 1, 1, 2);
    grid->addWidget(addLabel("lbl1(2)", parcelas), row, 0);
    grid->addWidget(parcelas, row, 1);
    grid->addWidget(m_cmdCalcular, row++, 2);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, row++, 0, 1, 3);
    auto* firstRow = new QHBoxLayout;
    if (secondVariant) {
        m_command2 = new QPushButton(QStringLiteral("&Modo Simples"), this);
        m_command2->setObjectName(QStringLiteral("Command2"));
        // A focused button that is not auto-default does not take Return as its own press.
        m_command2->setAutoDefault(false);
        connect(m_command2, &QPushButton::clicked, this, &FinancingWindow::Command2_Click);
        firstRow->addWidget(m_command2);
    }
    firstRow->addStretch();
    firstRow->addWidget(addLabel("lbl1(3)", dias));
    grid->addLayout(firstRow, row, 0);
    auto* daysRow = new QHBoxLayout;
    daysRow->addWidget(dias);
    QLabel* orLabel = addLabel("lbl1(4)");
    orLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    daysRow->addWidget(orLabel);
    daysRow->addWidget(m_chkVista);
    grid->addLayout(daysRow, row++, 1, 1, 2);
    return row;
}

// The first instalment's date, its value and the day of the month it falls on (the second
// variant only), from row on; the row that follows.
int FinancingWindow::layFirstInstalmentRows(QGridLayout* grid, int row)
{
    FinancingBox* data1 = addBox(Box::txtData1Parcela);
    // The first instalment's date is read-only, not bold and skipped by Tab. Only the form fills
    // it.
    data1->setReadOnly(true);
    data1->setFocusPolicy(Qt::ClickFocus);
    data1->setAlignment(Qt::AlignCenter);
    QFont regular = data1->font();
    regular.setBold(false);
    data1->setFont(regular);
    ReadableColour::fixColours(data1, kLightCyan);
    FinancingBox* primeira = addBox(Box::txt1Parcela);
    primeira->setAlignment(Qt::AlignRight);
    FinancingBox* diaVct = addBox(Box::txtDiaVct);
    diaVct->setAlignment(Qt::AlignCenter);
    QLabel* dataLabel = addLabel("lbl1(8)", data1);
    dataLabel->setText(QStringLiteral("Data da 1\u00AA parcela"));
    grid->addWidget(dataLabel, row, 0);
    grid->addWidget(data1, row++, 1, 1, 2);
    QLabel* primeiraLabel = addLabel("lbl1parcela", primeira);
    primeiraLabel->setText(QStringLiteral("Valor da 1\u00AA parcela"));
    grid->addWidget(primeiraLabel, row, 0);
    grid->addWidget(primeira, row++, 1, 1, 2);
    QLabel* diaLabel = addLabel("lblDiaVct", diaVct);
    diaLabel->setText(QStringLiteral("Vencer &sempre no dia"));
    grid->addWidget(diaLabel, row, 0);
    auto* dayRow = new QHBoxLayout;
    dayRow->addWidget(diaVct);
    QLabel* month = addLabel("Label1");
    month->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    month->setText(QStringLiteral("de cada m\u00EAs"));
    dayRow->addWidget(month);
    grid->addLayout(dayRow, row++, 1, 1, 2);
    return row;
}

// The rate, the total interest and the final value, from row on.
void FinancingWindow::layRateAndTotalRows(QGridLayout* grid, int row, bool secondVariant)
{
    FinancingBox* juroAp = box(Box::txtJuroAp);
    FinancingBox* juroTot = box(Box::txtJuroTot);
    FinancingBox* valFinal = box(Box::txtValFinal);
    grid->addWidget(addLabel("lbl1(5)", juroAp), row, 0);
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(juroAp);
    QLabel* unit = addLabel("lbl2");
    unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rateRow->addWidget(unit);
    grid->addLayout(rateRow, row++, 1, 1, 2);
    auto* totalRow = new QHBoxLayout;
    if (secondVariant) {
        m_command1 = new QPushButton(QStringLiteral("Imprimir &NP"), this);
        m_command1->setObjectName(QStringLiteral("Command1"));
        m_command1->setAutoDefault(false);
        // The notes come with the note window; until the program has one, they are not offered.
        m_command1->setEnabled(m_form.notesOffered());
        connect(m_command1, &QPushButton::clicked, this, [this] {
            m_form.Command1_Click();
            showForm();
        });
        totalRow->addWidget(m_command1);
    }
    totalRow->addStretch();
    totalRow->addWidget(addLabel("lbl1(6)", juroTot));
    grid->addLayout(totalRow, row, 0);
    grid->addWidget(juroTot, row++, 1, 1, 2);
    grid->addWidget(addLabel("lbl1(7)", valFinal), row, 0);
    grid->addWidget(valFinal, row++, 1, 1, 2);
}

// The savings and discount block.
void FinancingWindow::buildSavingsFrame(QVBoxLayout* outer, const QFont& titleFont)
{
    QLabel* capit = addLabel("lblCapit");
    capit->setAlignment(Qt::AlignCenter);
    capit->setFont(titleFont);
    auto* capitFrame = new QFrame(this);
    capitFrame->setFrameShape(QFrame::Box);
    auto* capitLayout = new QVBoxLayout(capitFrame);
    capitLayout->addWidget(capit);
    auto* tools = new QHBoxLayout;
    m_cmdDescontar = flatButton("cmdDescontar", this);
    m_cmdCapitalizar = flatButton("cmdCapitalizar", this);
    tools->addWidget(m_cmdDescontar);
    tools->addWidget(m_cmdCapitalizar);
    capitLayout->addLayout(tools);
    outer->addWidget(capitFrame);
}

// The order Tab and Enter walk.
void FinancingWindow::chainTabOrder(bool secondVariant)
{
    // The read-only boxes (total interest, final value and the first instalment's date) are left
    // out, to match their ClickFocus.
    QList<QWidget*> order = {box(Box::txtValVista), box(Box::txtValPrest), box(Box::txtParcelas),
                             box(Box::txtDias), m_chkVista};
    if (secondVariant)
        order << box(Box::txt1Parcela) << box(Box::txtDiaVct);
    order << box(Box::txtJuroAp) << m_cmdCalcular << m_cmdDescontar << m_cmdCapitalizar << m_cmdAjuda;
    if (secondVariant)
        order << m_command1 << m_command2;
    // Chains each widget to the next, so Tab and focusNextChild walk the list in order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FinancingWindow::applyCaptions()
{
    setWindowTitle(m_form.caption());
    for (const CaptionRow& row : kCaptions) {
        if (QLabel* l = m_labels.value(QString::fromLatin1(row.control)))
            l->setText(shown(m_messages.TextoRecurso(row.group)));
    }
    // trimmed drops any spaces the message carries around the tick box's text.
    m_chkVista->setText(m_messages.TextoRecurso(kCaptionVista).trimmed());
    m_cmdAjuda->setCaption(m_messages.TextoRecurso(kCaptionAjuda));
    m_cmdCalcular->setCaption(m_messages.TextoRecurso(kCaptionCalcular));
    m_cmdDescontar->setCaption(m_messages.TextoRecurso(kCaptionDescontar));
    m_cmdCapitalizar->setCaption(m_messages.TextoRecurso(kCaptionCapitalizar));
}

void FinancingWindow::watchKeys()
{
    // Only children existing now get the filter. A widget created later would not pass its keys to
    // keyPress.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void FinancingWindow::showForm()
{
    // Comparing first avoids calling setText on an unchanged box, which would reset its cursor and
    // selection while the user types.
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const QString text = m_form.text(it.key());
        if (it.value()->text() != text)
            it.value()->setText(text);
    }
    // Signals are blocked while the tick is set from the form, so the change is not announced as a
    // new one.
    const QSignalBlocker blocker(m_chkVista);
    m_chkVista->setChecked(m_form.chkVista());
}

void FinancingWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show puts the focus on the cash-value box. Later shows keep the focus where
    // it was.
    if (!m_activated) {
        m_activated = true;
        // OtherFocusReason counts as the user's move in FinancingBox, so gotFocus selects the
        // box's text.
        m_boxes.value(Box::txtValVista)->setFocus(Qt::OtherFocusReason);
    }
}

void FinancingWindow::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar goes through unload like any other exit, with Rejected as the
    // result.
    unload(QDialog::Rejected);
    event->accept();
}

void FinancingWindow::unload(int result)
{
    // unload can be reached again while it runs, through the close event or the focus changes that
    // done causes. The flag makes it act once.
    if (m_unloading)
        return;
    m_unloading = true;
    // The form's query-unload runs before done, while the dialog is still shown.
    m_form.Form_QueryUnload();
    QDialog::done(result);
    // Form_Unload: the main window takes the focus back, when it can.
    if (QWidget* owner = parentWidget(); owner && owner->isVisible())
        owner->activateWindow();
}

// Another window of the program took the activation: the window closes, unless the window is
// one it opened itself (a box, a prompt, a note), the focus only left the program, or the window
// is one this window's modality holds back (the main window under it, which the desktop may
// still hand the focus to, but which takes no input while this window is up).
void FinancingWindow::focusWindowChanged(QWindow* window)
{
    // This window's own activation only arms the rule below. Until it has been active once, no
    // other activation closes it.
    if (window && window == windowHandle()) {
        m_wasActive = true;
        return;
    }
    // Nothing closes while the form has a prompt open, has already unloaded, or while the window
    // is hidden.
    if (!m_wasActive || m_unloading || m_form.unloaded() || m_form.promptOpen() || !isVisible())
        return;
    // A null window means the focus left the program. Popups and tooltips come from controls and
    // are not another window taking over.
    if (!window || !window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return;
    // Walking the transient parents finds windows this one opened, such as boxes and prompts, and
    // keeps the dialog open for them.
    for (QWindow* w = window; w; w = w->transientParent()) {
        if (w == windowHandle())
            return;
    }
    if (isModal() && window->modality() == Qt::NonModal)
        return;
    unload(QDialog::Rejected);
}

bool FinancingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Remembers that F1 went down here, so keyRelease only opens help for a press that began
        // in this window.
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat())
            m_helpKeyDown = true;
        // Key presses are settled by keyPress alone, and the dialog's own filter is skipped for
        // them.
        return keyPress(watched, static_cast<QKeyEvent*>(event));
    }
    if (event->type() == QEvent::KeyRelease)
        keyRelease(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool FinancingWindow::keyPress(QObject* watched, QKeyEvent* event)
{
    // While unloading, every key is eaten.
    if (m_unloading)
        return true;
    FinancingBox* edit = qobject_cast<FinancingBox*>(watched);
    const Box* box = nullptr;
    Box which{};
    if (edit) {
        which = m_boxes.key(edit);
        box = &which;
        // txtValPrest tells the form of every key down, including arrows and Delete, before the
        // key itself is judged.
        if (which == Box::txtValPrest) {
            m_form.txtValPrest_KeyDown();
            showForm();
        }
    }

    int keyAscii = 0;
    // Keys are turned into character codes: Enter becomes 13, Escape 27, Backspace 8, and any
    // other key the one character it types.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keyAscii = 13;
        break;
    case Qt::Key_Escape:
        keyAscii = 27;
        break;
    case Qt::Key_Backspace:
        keyAscii = 8;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // moves the focus; no character
    default:
        if (event->text().size() != 1)
            return false; // not a character: arrows, Delete, function keys go their way
        keyAscii = event->text().at(0).unicode();
        break;
    }
    if (keyAscii == kCopy)
        return false;

    // The form judges the key first. It can close the window, move on, or change or clear the
    // code, where 0 means swallowed.
    const FinancingForm::WindowKey key = m_form.Form_KeyPress(keyAscii);
    if (key.action == FinancingForm::KeyAction::Close) {
        unload(QDialog::Rejected);
        return true;
    }
    if (key.action == FinancingForm::KeyAction::NextControl) {
        // focusNextChild follows the chain set by chainTabOrder, so Enter moves the way Tab does.
        focusNextChild();
        return true;
    }
    if (!box)
        return key.keyAscii == 0 && keyAscii != ' '; // a button or the tick box: Space still presses it
    const int typed =
        m_form.boxKeyPress(*box, key.keyAscii, edit->text(), static_cast<int>(edit->selectedText().size()));
    if (typed == 0)
        return true;
    if (typed != keyAscii) {
        // insert replaces the selection as typing would. The form is then given the whole new text
        // directly.
        edit->insert(QString(QChar(typed))); // the separator the program uses
        m_form.setText(*box, edit->text());
        showForm();
        return true;
    }
    return false;
}

void FinancingWindow::keyRelease(QKeyEvent* event)
{
    if (event->isAutoRepeat() || m_unloading)
        return;
    // Every key release applies the Num Lock option again.
    m_numLock.LigarNumLock(m_options.flag(Options::Key::NumLock2));
    // Only an F1 pressed here: the release of one pressed in another window or box, before the
    // focus came here, was that window's.
    if (event->key() == Qt::Key_F1 && std::exchange(m_helpKeyDown, false))
        m_form.cmdAjuda_Click();
}

void FinancingWindow::focusAfterCalculation(InstalmentSolver::Focus focus)
{
    using Focus = InstalmentSolver::Focus;
    QWidget* target = nullptr;
    // The solver's focus maps to a widget. None leaves the focus where it is. In the first variant
    // txtDiaVct has no box, so value() gives null and nothing takes the focus.
    switch (focus) {
    case Focus::None:
        return;
    case Focus::txtValVista:
        target = m_boxes.value(Box::txtValVista);
        break;
    case Focus::txtValPrest:
        target = m_boxes.value(Box::txtValPrest);
        break;
    case Focus::txtParcelas:
        target = m_boxes.value(Box::txtParcelas);
        break;
    case Focus::txtDias:
        target = m_boxes.value(Box::txtDias);
        break;
    case Focus::txtJuroAp:
        target = m_boxes.value(Box::txtJuroAp);
        break;
    case Focus::txtDiaVct:
        target = m_boxes.value(Box::txtDiaVct);
        break;
    case Focus::cmdCalcular:
        target = m_cmdCalcular;
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void FinancingWindow::cmdCalcular_Click()
{
    const InstalmentSolver::Focus focus = m_form.cmdCalcular_Click();
    // The solved texts are shown before the focus moves. The move can run the left box's
    // lostFocus, which calls showForm again.
    showForm();
    focusAfterCalculation(focus);
}

void FinancingWindow::cmdCapitalizar_Click()
{
    const FinancingForm::After after = m_form.cmdCapitalizar_Click();
    showForm();
    // The window closes only when the form asks for it after the tool has run, and then with
    // Accepted as the result.
    if (after == FinancingForm::After::Close)
        unload(QDialog::Accepted);
}

void FinancingWindow::cmdDescontar_Click()
{
    const FinancingForm::After after = m_form.cmdDescontar_Click();
    showForm();
    if (after == FinancingForm::After::Close)
        unload(QDialog::Accepted);
}

void FinancingWindow::Command2_Click()
{
    // Ends the dialog with kSwitchToSimple as its result, for the code that ran the dialog to act
    // on.
    unload(kSwitchToSimple);
}

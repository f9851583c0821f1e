/*
 * Builds and runs the calculator's main window around a CalculatorModel and the helpers that share
 * it. Typing and keypad clicks go to the model, or through the port that joins it to the tape
 * session and the amount in words; the model's signals then repaint the displays, tape, memory and
 * menu marks. Menu choices arrive as item names and are dispatched through a single table. Sizes
 * come from a CalculatorLayout kept in twips and converted to pixels each time the window resizes
 * or changes state. Activation and deactivation are decided by an ActivationTracker fed with focus
 * changes, and only between load and unload.
 */
#include "mainwindow/frmcalcula.h"

#include "controls/steadyscrollbar.h"
#include "controls/steadytextlayout.h"
#include "controls/xpbutton.h"
#include "core/amountinwords.h"
#include "core/calculatormodel.h"
#include "core/calculatorport.h"
#include "core/clipboardmonitor.h"
#include "core/keynames.h"
#include "core/keysounds.h"
#include "core/tapegrouping.h"
#include "core/tapesession.h"
#include "mainwindow/deskutilities.h"
#include "mainwindow/frmcalcula_shared.h"
#include "mainwindow/mainmenuicons.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainwindowfonts.h"
#include "mainwindow/mainwindownames.h"
#include "mainwindow/tapeoutput.h"
#include "mainwindow/tapepositions.h"
#include "mainwindow/toolwindows.h"
#include "mainwindow/wrappingmenubar.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/filesystem.h"
#include "platform/fontkind.h"
#include "platform/numlockkeeper.h"
#include "platform/options.h"
#include "platform/startupvalues.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using namespace FrmCalculaShared;

namespace
{

// Where the entry box stands: above the client area, out of sight, keeping the focus while the
// display label shows the number.
constexpr double kEntryTop = -480;

// Digit keys named chkNum(n) show the single character after the parenthesis, so "chkNum(7)" gives
// "7"; other names use the table, and an unknown name gets an empty caption.
QString keyCaption(const QString& name)
{
    if (name.startsWith(QLatin1String("chkNum(")))
        return name.mid(7, 1);
    static const QHash<QString, QString> captions = {
        {KeyNames::kBack, QStringLiteral("<")},          {KeyNames::kCE, QStringLiteral("CE")},
        {KeyNames::kVirgula, QStringLiteral(",")},       {KeyNames::kIgual, QStringLiteral("=")},
        {KeyNames::kPercent, QStringLiteral("%")},       {KeyNames::kNeg, QStringLiteral("+/-")},
        {KeyNames::kMais, QStringLiteral("+")},          {KeyNames::kMenos, QStringLiteral("-")},
        {KeyNames::kVezes, QStringLiteral("x")},         {KeyNames::kDividir, QStringLiteral("/")},
        {QStringLiteral("MC"), QStringLiteral("MC")},    {QStringLiteral("MR"), QStringLiteral("MR")},
        {QStringLiteral("Mmais"), QStringLiteral("M+")}, {QStringLiteral("Mmenos"), QStringLiteral("M-")},
    };
    return captions.value(name);
}

// The four memory keys, which buildKeypad wires to the click rather than the mouse release.
bool isMemoryKey(const QString& name)
{
    return name == QLatin1String("MC") || name == QLatin1String("MR") || name == QLatin1String("Mmais") ||
           name == QLatin1String("Mmenos");
}

} // namespace

// Order matters: the model comes first because the session, port and monitor hold it, and the
// controls exist before connectModel fills them from the model.
frmCalcula::frmCalcula(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_options(services.options),
      m_numbers(StartupValues::numberText(services.values))
{
    setObjectName(QStringLiteral("frmCalcula"));
    m_model = std::make_unique<CalculatorModel>(services.values, services.messages, m_numbers,
                                                services.clipboard, services.boxes, services.clock);
    // The model starts as hidden; the show event marks it visible.
    m_model->setWindowVisible(false);
    m_model->setBackupFile(&services.backupFile);
    m_words = std::make_unique<AmountInWords>(services.values, m_numbers, services.boxes);
    m_grouping = std::make_unique<TapeGrouping>(services.messages, m_numbers, services.boxes);
    // Without a file system among the services, the session works on the local one.
    m_session =
        std::make_unique<TapeSession>(*m_model, services.values, services.messages, m_numbers, services.boxes,
                                      services.clock, services.files ? *services.files : FileSystem::local());
    // When the port selects the entry, the entry box is shown again from the model.
    m_port = std::make_unique<CalculatorPort>(*m_model, *m_session, *m_words);
    connect(m_port.get(), &CalculatorPort::entrySelected, this, [this] { showEntry(); });
    // Desk items need both a launcher and a URL opener; without either, m_desk stays empty and
    // setMenuEnabledStates disables those items.
    if (services.launcher && services.urls) {
        m_desk = std::make_unique<DeskUtilities>(DeskUtilities::Services{services.values, services.messages,
                                                                         services.boxes, services.clipboard,
                                                                         *services.launcher, *services.urls});
    }
    // Sound hooks and the sound marks are wired only when key sounds were given.
    if (services.keySounds) {
        m_model->setKeySoundHooks(services.keySounds);
        connect(services.keySounds, &KeySounds::modeChanged, this, &frmCalcula::showSoundMarks);
    }
    m_monitor = std::make_unique<ClipboardMonitor>(*m_model, services.clipboard, services.boxes,
                                                   services.messages, services.clock);
    // Optional services such as urls and files are passed on as they are, possibly empty.
    m_output = std::make_unique<TapeOutput>(TapeOutput::Services{
        services.values, services.options, services.messages, services.boxes, services.dialogs, services.urls,
        services.printer, services.ports, services.files});

    buildControls();
    // The menus live on a bar of their own that is never shown; the window shows their titles
    // on lines that wrap, so a narrow window still offers every menu at a glance.
    auto* menuSource = new QMenuBar(this);
    // Kept out of the native menu bar so that it can stay hidden on desktops that have one.
    menuSource->setNativeMenuBar(false);
    menuSource->hide();
    m_menus = new MainMenus(menuSource);
    // The owner-drawn menus reach the hidden bar through this lambda, with the office marks and
    // the icon loader.
    m_officeMenus = std::make_unique<OwnerDrawnMenus>(
        this, [menuSource] { return menuSource; }, MainMenus::officeMarks(), &MainMenuIcons::load);
    // Owner drawing depends on the command line, the instance mark and the stored MenuXP flag.
    m_officeMenus->start(PopMenu::ownerDrawingWanted(
        services.values.commandLine, services.values.instanceMark, m_options.flag(Options::Key::MenuXP)));
    auto* menuLines = new WrappingMenuBar(this);
    menuLines->setObjectName(QStringLiteral("menuLines"));
    setMenuWidget(menuLines);
    // The lines get the hidden bar's own action pointers, not copies.
    menuLines->setMenus(menuSource->actions());
    // The lines follow the bar style of the first owner-drawn menu.
    menuLines->setLineStyle(m_officeMenus->PopMenu1().menuBarStyle());
    connectMenus();
    connectModel();
    // Enabled states are set once the menus are connected; undo and redo start from the model's
    // present state.
    setMenuEnabledStates();
    m_model->setBackupEnabled(m_options.flag(Options::Key::Backup));
    bindOptionMarks();
    setWindowTitle(QStringLiteral("Quorvela"));
    // Only the height is set here, from the design height; applyLayout fixes the width.
    resize(width(), CalculatorLayout::toPixels(CalculatorLayout::kDesignHeight));

    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // Focus changes before loading ends or after unloading are ignored.
        if (!m_loaded || m_unloaded)
            return;
        // The tracker turns each focus change into at most one activation or deactivation.
        switch (m_activation.focusMovedTo(window)) {
        case ActivationTracker::Change::Activate:
            Form_Activate();
            break;
        case ActivationTracker::Change::Deactivate:
            Form_Deactivate();
            break;
        case ActivationTracker::Change::None:
            break;
        }
    });
}

frmCalcula::~frmCalcula()
{
    // The model outlives nothing it calls back into.
    m_model->setKeypadView(nullptr);
    // Drops every connection from the model to this window, so no signal lands here while the
    // members are destroyed.
    m_model->disconnect(this);
}

// ---- Building -------------------------------------------------------------------------------------

void frmCalcula::buildControls()
{
    // Every control is a child of the client widget, whose height the layout restacks into.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmCalculaClient"));
    setCentralWidget(m_client);
    // Keys the tape box leaves unused must not bubble up to the window as keys of its own.
    m_client->installEventFilter(this);

    m_tape = new QPlainTextEdit(m_client);
    m_tape->setObjectName(MainWindowNames::kTape);
    // A line written at the tape's end repaints itself, not the whole box.
    SteadyTextLayout::install(*m_tape);
    // Read-only but selectable, so the user can copy from the tape without changing it; a click
    // gives it the focus, Tab does not.
    m_tape->setReadOnly(true);
    m_tape->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_tape->setFocusPolicy(Qt::ClickFocus);
    // No wrapping: each tape line stays one line, and long ones scroll sideways.
    m_tape->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tape->setUndoRedoEnabled(false);
    m_tape->setContextMenuPolicy(Qt::NoContextMenu);
    // Each new line changes the scroll bars' ranges; these repaint only when the slider moves.
    m_tape->setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical));
    m_tape->setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal));
    m_tape->setFont(MainWindowFonts::tape());
    {
        // The tape keeps blue text on white whatever the desktop palette is.
        QPalette palette = m_tape->palette();
        palette.setColor(QPalette::Text, kBlue);
        palette.setColor(QPalette::Base, kWhite);
        m_tape->setPalette(palette);
    }
    // Both the box and its viewport are filtered, since the viewport is the one that receives
    // mouse events.
    m_tape->installEventFilter(this);
    m_tape->viewport()->installEventFilter(this);
    // Reaching the top of what the box holds of a long tape brings the lines above in.
    connect(m_tape->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Acts only at the very top, when earlier lines are held back, and while the box is
        // visible.
        if (value != 0 || m_tapePositions.shownFrom() == 0 || !m_tape->isVisible())
            return;
        // Checked again after the event loop turns, so earlier lines load only if the bar is still
        // at the top by then.
        QTimer::singleShot(0, this, [this] {
            if (m_tape->verticalScrollBar()->value() == 0)
                showEarlierTape(std::max<qsizetype>(0, m_tapePositions.shownFrom() - kShownStep));
        });
    });

    // Three displays: 0 the value, 1 the counter (centred), and 2 the time, which replaces 0 in
    // time mode.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(m_client);
        label->setObjectName(MainWindowNames::visor(i));
        label->setFont(MainWindowFonts::display(i));
        label->setAlignment(i == 1 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMargin(1);
        label->installEventFilter(this);
        m_visor[i] = label;
    }
    // The time display stays hidden until time mode turns it on.
    m_visor[2]->hide();

    // The running total is kept as text but never shown.
    m_total = new QLabel(m_client);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    m_total->hide();

    m_entry = new QLineEdit(m_client);
    m_entry->setObjectName(MainWindowNames::kEntry);
    m_entry->setContextMenuPolicy(Qt::NoContextMenu);
    m_entry->installEventFilter(this);
    // Placed once here; applyLayout never moves the entry box.
    placeEntryBox();

    m_keypad = new QGroupBox(m_client);
    m_keypad->setObjectName(MainWindowNames::kKeypad);
    m_keypad->setFont(MainWindowFonts::keypad());
    m_keypad->installEventFilter(this);
    buildKeypad();

    // The client takes the desktop's button face as its background.
    setBackground(m_client, QPalette::Window, buttonFace());
    // A first layout with the starting band; each later resize lays out again.
    applyLayout();
}

void frmCalcula::buildKeypad()
{
    // Keys are created in CalculatorLayout's order and kept by name in m_keys, which applyLayout
    // reads back.
    for (const QString& name : CalculatorLayout::keyNames()) {
        auto* key = new XPButton(m_keypad);
        key->setObjectName(name);
        key->setCaption(keyCaption(name));
        QFont keyFont = key->Font();
        // Each key's own font goes through FontKind with Tahoma before being set back.
        FontKind::apply(keyFont, QStringLiteral("Tahoma"));
        key->setFont(keyFont);
        // Keys never take the focus: it stays in the entry box, where typing goes.
        key->setFocusPolicy(Qt::NoFocus);
        // The comma key toggles like a check box, so it answers both the mouse release and the
        // click.
        if (name == KeyNames::kVirgula)
            key->setCheckBoxBehaviour(true);
        // Memory keys answer only the click; the others answer the mouse release, which also
        // passes the button used.
        if (isMemoryKey(name)) {
            connect(key, &XPButton::Click, this, [this, name] { keypadClick(name); });
        } else {
            connect(key, &XPButton::MouseUp, this,
                    [this, name](int button, int, float, float) { keypadMouseUp(name, button); });
            if (name == KeyNames::kVirgula)
                connect(key, &XPButton::Click, this, [this, name] { keypadClick(name); });
        }
        m_keys.insert(name, key);
    }
}

void frmCalcula::connectModel()
{
    CalculatorModel* model = m_model.get();
    connect(model, &CalculatorModel::displayChanged, this,
            [this](const QString& text) { showDisplay(0, text); });
    connect(model, &CalculatorModel::timeDisplayChanged, this,
            [this](const QString& text) { showDisplay(2, text); });
    connect(model, &CalculatorModel::counterChanged, this,
            [this](const QString& text) { showDisplay(1, text); });
    connect(model, &CalculatorModel::totalChanged, m_total, &QLabel::setText);
    connect(model, &CalculatorModel::entryChanged, this, [this] { showEntry(); });
    connect(model, &CalculatorModel::tapeEdited, this, &frmCalcula::showTapeEdit);
    // The tape is the user's day of work: it goes to the disk shortly after each change, not
    // only when the window closes. The tape put back at load is already on the disk.
    connect(model, &CalculatorModel::tapeChanged, this, [this] {
        // Tape changes during loading, or before load ends, are not saved again.
        if (m_loaded && !m_loading)
            saveSoon();
    });
    // A cleared tape is saved even during loading, and the session is told first.
    connect(model, &CalculatorModel::tapeCleared, this, [this] {
        m_session->tapeCleared();
        saveSoon();
    });
    connect(model, &CalculatorModel::memoryChanged, this, &frmCalcula::showMemory);
    connect(model, &CalculatorModel::timeModeChanged, this, [this](bool on) {
        m_menus->setChecked(MainWindowNames::kMenuTempo, on);
        // The time display takes the value display's place.
        m_visor[2]->setVisible(on);
        m_visor[0]->setVisible(!on);
    });
    connect(model, &CalculatorModel::numberFormatChanged, this, [this](int index) {
        // Only the numeral item whose index matches the new format ends up checked.
        for (int item : MainMenus::numeralIndexes())
            m_menus->setChecked(MainMenus::arrayName("mnuNumeral", item), item == index);
    });
    connect(model, &CalculatorModel::entryFocusRequested, this, [this] { m_entry->setFocus(); });
    connect(model, &CalculatorModel::tapeEndRequested, this,
            [this] { putTapeCaret(int(m_model->tape().size()) - 2); });
    connect(model, &CalculatorModel::tapeSelectionRequested, this, &frmCalcula::selectInTape);
    connect(model, &CalculatorModel::tapeFocusRequested, this, [this] { m_tape->setFocus(); });
    connect(model, &CalculatorModel::tapeEditModeChanged, this, &frmCalcula::showTapeEditMode);
    connect(model, &CalculatorModel::undoRedoChanged, this, [this](bool undo, bool redo) {
        m_menus->item(MainWindowNames::kMenuUndo)->setEnabled(undo);
        m_menus->item(MainWindowNames::kMenuRedo)->setEnabled(redo);
    });
    connect(model, &CalculatorModel::enterKeyMenuRequested, this,
            [this] { m_menus->menu(QStringLiteral("mnu4"))->popup(QCursor::pos()); });
    connect(model, &CalculatorModel::closeRequested, this, [this] { close(); });
    connect(model, &CalculatorModel::backupViewRequested, this, &frmCalcula::mnuMostraBack_Click);
    // Both displays also feed the window title, after their own labels have been updated by the
    // earlier connections.
    connect(model, &CalculatorModel::displayChanged, this, &frmCalcula::showValueInTitle);
    connect(model, &CalculatorModel::timeDisplayChanged, this, &frmCalcula::showValueInTitle);
    // Both the model and the clipboard monitor can ask for the entry box's focus.
    connect(m_monitor.get(), &ClipboardMonitor::entryFocusRequested, this, [this] { m_entry->setFocus(); });
    m_monitor->setTapeSelection([this] { return tapeSelection(); });
    // Nothing is added while a box or dialog waits for the user.
    m_monitor->setBusyTest([] { return QApplication::activeModalWidget() != nullptr; });
    connect(m_output.get(), &TapeOutput::printingChanged, this, [this](bool printing) {
        // While printing, the three mnuImprimir items and kMenuMatricial are disabled; they come
        // back when printing ends.
        for (int size = 0; size < 3; ++size)
            m_menus->item(MainMenus::arrayName("mnuImprimir", size))->setEnabled(!printing);
        m_menus->item(MainWindowNames::kMenuMatricial)->setEnabled(!printing);
    });
    connect(model, &CalculatorModel::numLockKeepRequested, this, [this] {
        // NumLock is kept only when a keeper was given, and then as the stored NumLock2 flag says.
        if (m_services.numLock)
            m_services.numLock->LigarNumLock(m_options.flag(Options::Key::NumLock2));
    });
    // The model gets its keypad view once every signal is connected.
    model->setKeypadView(this);

    // The signals tell only of later changes, so every display, the total, the tape, the entry and
    // the memory are filled from the model's present state here.
    showDisplay(0, model->display());
    showDisplay(1, model->counter());
    showDisplay(2, model->timeDisplay());
    m_total->setText(model->total());
    showTape(model->tape());
    showEntry();
    showMemory(model->memory(), model->memoryShownRed());
}

void frmCalcula::connectMenus()
{
    connect(m_menus, &MainMenus::picked, this, &frmCalcula::onMenuPicked);
}

void frmCalcula::setMenuEnabledStates()
{
    // Items not yet offered are disabled first; a name without an item is skipped.
    for (const QString& name : itemsNotYetOffered()) {
        if (QAction* item = m_menus->item(name))
            item->setEnabled(false);
    }
    // Each group is enabled only when its service exists: the tray for kMenuUtil, tool windows for
    // the six tools, key sounds for the three sound items, and desk utilities for the six outward
    // items.
    m_menus->item(MainWindowNames::kMenuUtil)->setEnabled(m_services.tray != nullptr);
    for (const char* name : {"mnuJuro", "mnuRegra", "mnuConverte", "mnuData", "mnuCheque", "mnuPromissoria"})
        m_menus->item(QString::fromLatin1(name))->setEnabled(m_services.toolWindows != nullptr);
    for (const QString& name :
         {MainWindowNames::kMenuSemSom, MainWindowNames::kMenuBeep, MainWindowNames::kMenuSom})
        m_menus->item(name)->setEnabled(m_services.keySounds != nullptr);
    for (const char* name : {"mnuOutra", "mnuWindows", "mnuAjuda", "mnuCalc", "mnuEmail", "mnuOpiniao"})
        m_menus->item(QString::fromLatin1(name))->setEnabled(m_desk != nullptr);
    m_menus->item(MainWindowNames::kMenuUndo)->setEnabled(m_model->undoEnabled());
    m_menus->item(MainWindowNames::kMenuRedo)->setEnabled(m_model->redoEnabled());
}

void frmCalcula::onMenuPicked(const QString& name)
{
    using Handler = void (frmCalcula::*)();
    // A static table of exact names; the array items are handled below by their index.
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("mnuPortuguese"), &frmCalcula::mnuPortuguese_Click},
        {QStringLiteral("mnuEnglish"), &frmCalcula::mnuEnglish_Click},
        {QStringLiteral("mnuSpanish"), &frmCalcula::mnuSpanish_Click},
        {QStringLiteral("mnuFrench"), &frmCalcula::mnuFrench_Click},
        {QStringLiteral("mnuCor1"), &frmCalcula::mnuCor1_Click},
        {QStringLiteral("mnuCor2"), &frmCalcula::mnuCor2_Click},
        {QStringLiteral("mnuCor3"), &frmCalcula::mnuCor3_Click},
        {QStringLiteral("mnuCor4"), &frmCalcula::mnuCor4_Click},
        {MainWindowNames::kMenuEnter, &frmCalcula::mnuEnter_Click},
        {MainWindowNames::kMenuIgual, &frmCalcula::mnuIgual_Click},
        {QStringLiteral("mnuVisivel"), &frmCalcula::mnuVisivel_Click},
        {QStringLiteral("mnuFicar"), &frmCalcula::mnuFicar_Click},
        {QStringLiteral("mnuNumLock"), &frmCalcula::mnuNumLock_Click},
        {QStringLiteral("mnuXP"), &frmCalcula::mnuXP_Click},
        {QStringLiteral("mnuBackup"), &frmCalcula::mnuBackup_Click},
        {QStringLiteral("mnuOcultar"), &frmCalcula::mnuOcultar_Click},
        {MainWindowNames::kMenuGrande, &frmCalcula::mnuGrande_Click},
        {QStringLiteral("mnuCopiar"), &frmCalcula::mnuCopiar_Click},
        {QStringLiteral("mnuExtenso"), &frmCalcula::mnuExtenso_Click},
        {QStringLiteral("mnuAgrupar"), &frmCalcula::mnuAgrupar_Click},
        {MainWindowNames::kMenuUtil, &frmCalcula::mnuUtil_Click},
        {MainWindowNames::kMenuSemSom, &frmCalcula::mnuSemSom_Click},
        {MainWindowNames::kMenuBeep, &frmCalcula::mnuBeep_Click},
        {MainWindowNames::kMenuSom, &frmCalcula::mnuSom_Click},
        {QStringLiteral("mnuOutra"), &frmCalcula::mnuOutra_Click},
        {QStringLiteral("mnuWindows"), &frmCalcula::mnuWindows_Click},
        {QStringLiteral("mnuAjuda"), &frmCalcula::mnuAjuda_Click},
        {QStringLiteral("mnuCalc"), &frmCalcula::mnuCalc_Click},
        {QStringLiteral("mnuEmail"), &frmCalcula::mnuEmail_Click},
        {QStringLiteral("mnuOpiniao"), &frmCalcula::mnuOpiniao_Click},
        {QStringLiteral("mnuLimpar"), &frmCalcula::mnuLimpar_Click},
        {MainWindowNames::kMenuTempo, &frmCalcula::mnuTempo_Click},
        {MainWindowNames::kMenuEditar, &frmCalcula::mnuEditar_Click},
        {QStringLiteral("mnuLocalizar"), &frmCalcula::mnuLocalizar_Click},
        {MainWindowNames::kMenuUndo, &frmCalcula::mnuUndo_Click},
        {MainWindowNames::kMenuRedo, &frmCalcula::mnuRedo_Click},
        {MainWindowNames::kMenuMonit, &frmCalcula::mnuMonit_Click},
        {MainWindowNames::kMenuSalvar, &frmCalcula::mnuSalvar_Click},
        {MainWindowNames::kMenuMostraBack, &frmCalcula::mnuMostraBack_Click},
        {MainWindowNames::kMenuMatricial, &frmCalcula::mnuMatricial_Click},
        {QStringLiteral("mnuJuro"), &frmCalcula::mnuJuro_Click},
        {QStringLiteral("mnuRegra"), &frmCalcula::mnuRegra_Click},
        {QStringLiteral("mnuConverte"), &frmCalcula::mnuConverte_Click},
        {QStringLiteral("mnuData"), &frmCalcula::mnuData_Click},
        {QStringLiteral("mnuCheque"), &frmCalcula::mnuCheque_Click},
        {QStringLiteral("mnuPromissoria"), &frmCalcula::mnuPromissoria_Click},
    };
    // An unknown name maps to a null handler and falls through to the array check.
    if (const Handler handler = handlers.value(name)) {
        (this->*handler)();
        return;
    }
    // Array items are named like "mnuNumeral(2)": the text between the prefix and the closing
    // parenthesis is the index; a name that matches neither prefix does nothing.
    for (const QString& array : {QStringLiteral("mnuNumeral("), QStringLiteral("mnuImprimir(")}) {
        if (!name.startsWith(array) || !name.endsWith(QLatin1Char(')')))
            continue;
        bool ok = false;
        // For "mnuImprimir(1)", 14 characters long, mid skips the 12 of the prefix and takes 1,
        // giving index 1.
        const int index = name.mid(array.size(), name.size() - array.size() - 1).toInt(&ok);
        // An index that is not a number ends the search with no handler called.
        if (!ok)
            return;
        if (array.startsWith(QLatin1String("mnuNumeral")))
            mnuNumeral_Click(index);
        else
            mnuImprimir_Click(index);
        return;
    }
}

bool frmCalcula::clipboardMonitorRunning() const
{
    return m_monitor->running();
}

bool frmCalcula::firstWindow() const
{
    // Only an instance mark of "2" makes a second window; any other mark is the first.
    return m_services.values.instanceMark != QLatin1String("2");
}

QString frmCalcula::statePath() const
{
    return m_session->statePath();
}

// ---- Public procedures ------------------------------------------------------------------------------------

KeyOutcome frmCalcula::Form_KeyPress(int character)
{
    // The public procedures forward to the port, which reaches the model, the tape session and the
    // words.
    return m_port->Form_KeyPress(character);
}

void frmCalcula::LimpaTudo()
{
    m_port->LimpaTudo();
}

void frmCalcula::SelecionarEntrada()
{
    m_port->SelecionarEntrada();
}

QString frmCalcula::ConverterExtenso(double value, bool currency) const
{
    return m_port->ConverterExtenso(value, currency);
}

// ---- Geometry -------------------------------------------------------------------------------------------

QSize frmCalcula::screenSize() const
{
    // Falls back to the primary screen, and to 1024 by 768 when there is no screen at all.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

double frmCalcula::windowHeightTwips() const
{
    return CalculatorLayout::toTwips(height());
}

void frmCalcula::placeEntryBox()
{
    // The entry box uses fixed twips: 1500 wide and 315 high at kEntryTop.
    m_entry->setGeometry(0, CalculatorLayout::toPixels(kEntryTop), CalculatorLayout::toPixels(1500),
                         CalculatorLayout::toPixels(315));
}

void frmCalcula::applyLayout()
{
    // The guard stops setFixedWidth and the geometry calls, which can resize the window, from
    // re-entering the layout through Form_Resize.
    if (m_adjusting)
        return;
    m_adjusting = true;
    // The window width is the layout's width less the border, both in twips, converted to pixels.
    setFixedWidth(CalculatorLayout::toPixels(m_layout.windowWidth() - CalculatorLayout::kBorderWidth));

    // Each control's rectangle and font size come from the layout by the control's name.
    m_tape->setGeometry(CalculatorLayout::toPixels(m_layout.rect(MainWindowNames::kTape)));
    QFont tapeFont = m_tape->font();
    tapeFont.setPointSizeF(m_layout.fontSize(MainWindowNames::kTape));
    m_tape->setFont(tapeFont);
    for (int i = 0; i < 3; ++i) {
        const QString name = MainWindowNames::visor(i);
        m_visor[i]->setGeometry(CalculatorLayout::toPixels(m_layout.rect(name)));
        QFont font = m_visor[i]->font();
        font.setPointSizeF(m_layout.fontSize(name));
        m_visor[i]->setFont(font);
    }
    m_keypad->setGeometry(CalculatorLayout::toPixels(m_layout.rect(MainWindowNames::kKeypad)));
    QFont frameFont = m_keypad->font();
    frameFont.setPointSizeF(m_layout.fontSize(MainWindowNames::kKeypad));
    m_keypad->setFont(frameFont);
    for (const QString& name : CalculatorLayout::keyNames()) {
        XPButton* key = m_keys.value(name);
        key->setGeometry(CalculatorLayout::toPixels(m_layout.rect(name)));
        // Key font sizes pass through qint16, so a fractional size is truncated.
        key->setFontSize(qint16(m_layout.fontSize(name)));
    }
    m_adjusting = false;
    // Scrolled after the guard is cleared, once every geometry is final.
    keepTapeEndInView();
}

void frmCalcula::keepTapeEndInView()
{
    // A new size, font or band leaves the box's view where it was: the newest lines would drop
    // out of sight, the last one cut in half. The caret and any selection stay as they are.
    QScrollBar* bar = m_tape->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void frmCalcula::Form_Resize()
{
    // Skipped while the window is hidden, minimized or already being laid out, since its size then
    // is not the one to lay out for.
    if (!isVisible() || (windowState() & Qt::WindowMinimized) || m_adjusting)
        return;
    fitAndLayOut();
}

void frmCalcula::fitAndLayOut()
{
    // The first window's title goes back to its fixed text on each layout.
    if (firstWindow())
        setWindowTitle(QStringLiteral("Quorvela"));
    const int screenHeight = screenSize().height();
    if (height() > screenHeight) {
        // A window taller than the screen shrinks to the screen's height less 480 twips, and to at
        // least 1 pixel.
        resize(width(), std::max(1, screenHeight - CalculatorLayout::toPixels(480)));
        return; // the resize comes back here
    }
    // The layout restacks into the client's height, with or without the keypad band depending on
    // whether the keypad is hidden.
    m_layout.restack(CalculatorLayout::toTwips(m_client->height()), !m_keypad->isHidden());
    applyLayout();
}

void frmCalcula::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the new size is in place before Form_Resize reads it.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmCalcula::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The model learns that the window is visible before the layout runs.
    m_model->setWindowVisible(true);
    Form_Resize();
    // Only a loaded window that has not been unloaded goes on to activation.
    if (!m_loaded || m_unloaded)
        return;
    // The tracker learns of the native window here, since it exists by the time the window is
    // shown.
    m_activation.setMainWindow(windowHandle());
    // A window shown without the focus elsewhere is activated once it is on the screen: the
    // show event comes before the window is mapped, and the activation reads the clipboard and
    // the keyboard lights from the display server. A change of window meanwhile decides instead.
    if (m_activation.mainWindowShown(QGuiApplication::focusWindow()) == ActivationTracker::Change::Activate) {
        m_activationAfterShowing = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The queued call activates only if the flag is still set, the window is still
                // visible and the tracker still holds it active.
                if (m_activationAfterShowing && isVisible() && m_activation.mainWindowActive())
                    Form_Activate();
            },
            Qt::QueuedConnection);
    }
}

void frmCalcula::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Only a hide that the program asked for marks the model hidden and tells the tracker; a
    // spontaneous hide from the window system does neither.
    if (!event->spontaneous()) {
        m_model->setWindowVisible(false);
        m_activation.mainWindowHidden();
    }
}

void frmCalcula::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates state = windowState();
        // Normal means neither minimized nor maximized, so a full-screen state alone still counts
        // as normal.
        m_model->setWindowNormal(!(state & (Qt::WindowMinimized | Qt::WindowMaximized)));
        // Coming back from minimized lays the window out again, since Form_Resize skipped the
        // layout while it was minimized.
        Form_Resize();
        showValueInTitle();
    }
}

#include "mainwindow/frmcalcula.h"

#include "colors/olecolor.h"
#include "controls/readablecolour.h"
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
#include "core/tapestate.h"
#include "mainwindow/deskutilities.h"
#include "mainwindow/closingoptions.h"
#include "mainwindow/colourschemes.h"
#include "mainwindow/keyeventsplit.h"
#include "mainwindow/keyrouting.h"
#include "mainwindow/mainmenuicons.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainwindowfonts.h"
#include "mainwindow/mainwindownames.h"
#include "mainwindow/tapeoutput.h"
#include "mainwindow/tapepositions.h"
#include "mainwindow/toolwindows.h"
#include "mainwindow/trayhost.h"
#include "mainwindow/windowplacement.h"
#include "mainwindow/wrappingmenubar.h"
#include "platform/appendfile.h"
#include "platform/appvalues.h"
#include "platform/beeper.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/failurereasons.h"
#include "platform/filesystem.h"
#include "platform/fontkind.h"
#include "platform/messageboxes.h"
#include "platform/uilanguage.h"
#include "platform/messagetable.h"
#include "platform/numlockkeeper.h"
#include "platform/options.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "platform/startupvalues.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace
{

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// Where the entry box stands: above the client area, out of sight, keeping the focus while the
// display label shows the number.
constexpr double kEntryTop = -480;

// A long tape comes into the box from its end: about this many characters at once (a few
// screens), and as many more each time the user reaches the top of what the box holds. A box
// holding a whole year's tape would cost the start a tenth of a second and 20 MB for lines
// nobody looks at.
constexpr qsizetype kShownTail = 16 * 1024;
constexpr qsizetype kShownLines = 400;
constexpr qsizetype kShownStep = 64 * 1024;

QString keyCaption(const QString& name)
{
    if (name.startsWith(QLatin1String("chkNum(")))
        return name.mid(7, 1);
    static const QHash<QString, QString> captions = {
        {KeyNames::kBack, QStringLiteral("<")},
        {KeyNames::kCE, QStringLiteral("CE")},
        {KeyNames::kVirgula, QStringLiteral(",")},
        {KeyNames::kIgual, QStringLiteral("=")},
        {KeyNames::kPercent, QStringLiteral("%")},
        {KeyNames::kNeg, QStringLiteral("+/-")},
        {KeyNames::kMais, QStringLiteral("+")},
        {KeyNames::kMenos, QStringLiteral("-")},
        {KeyNames::kVezes, QStringLiteral("x")},
        {KeyNames::kDividir, QStringLiteral("/")},
        {QStringLiteral("MC"), QStringLiteral("MC")},
        {QStringLiteral("MR"), QStringLiteral("MR")},
        {QStringLiteral("Mmais"), QStringLiteral("M+")},
        {QStringLiteral("Mmenos"), QStringLiteral("M-")},
    };
    return captions.value(name);
}

bool isMemoryKey(const QString& name)
{
    return name == QLatin1String("MC") || name == QLatin1String("MR") || name == QLatin1String("Mmais") ||
           name == QLatin1String("Mmenos");
}

// The keys a screen reader names from the message table, in the order of their groups from
// "Plus" on; the digits are named by their captions.
const QStringList& signKeys()
{
    static const QStringList keys = {KeyNames::kMais,          KeyNames::kMenos,       KeyNames::kVezes,
                                     KeyNames::kDividir,       KeyNames::kPercent,     KeyNames::kIgual,
                                     KeyNames::kNeg,           KeyNames::kCE,          KeyNames::kBack,
                                     KeyNames::kVirgula,       QStringLiteral("MC"),   QStringLiteral("MR"),
                                     QStringLiteral("Mmenos"), QStringLiteral("Mmais")};
    return keys;
}

const QStringList& operatorKeys()
{
    static const QStringList keys = {KeyNames::kDividir, KeyNames::kVezes,
                                     KeyNames::kMenos, KeyNames::kMais};
    return keys;
}

// Menu items whose work comes with later parts of the program: shown and captioned, but not
// offered until they do something. None at present.
const QStringList& itemsNotYetOffered()
{
    static const QStringList names;
    return names;
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor buttonText()
{
    return QApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

void setForeground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == color)
        return;
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

frmCalcula::frmCalcula(const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent), m_services(services), m_options(services.options),
      m_numbers(StartupValues::numberText(services.values))
{
    setObjectName(QStringLiteral("frmCalcula"));
    m_model =
        std::make_unique<CalculatorModel>(services.values, services.messages, m_numbers, services.clipboard,
                                          services.boxes, services.clock);
    m_model->setWindowVisible(false);
    m_model->setBackupFile(&services.backupFile);
    m_words = std::make_unique<AmountInWords>(services.values, m_numbers, services.boxes);
    m_grouping = std::make_unique<TapeGrouping>(services.messages, m_numbers, services.boxes);
    m_session = std::make_unique<TapeSession>(*m_model, services.values, services.messages, m_numbers, services.boxes,
                                              services.clock, services.files ? *services.files : FileSystem::local());
    m_port = std::make_unique<CalculatorPort>(*m_model, *m_session, *m_words);
    connect(m_port.get(), &CalculatorPort::entrySelected, this, [this] { showEntry(); });
    if (services.launcher && services.urls) {
        m_desk = std::make_unique<DeskUtilities>(DeskUtilities::Services{
            services.values, services.messages, services.boxes, services.clipboard, *services.launcher,
            *services.urls});
    }
    if (services.keySounds) {
        m_model->setKeySoundHooks(services.keySounds);
        connect(services.keySounds, &KeySounds::modeChanged, this, &frmCalcula::showSoundMarks);
    }
    m_monitor = std::make_unique<ClipboardMonitor>(*m_model, services.clipboard, services.boxes, services.messages,
                                                   services.clock);
    m_output = std::make_unique<TapeOutput>(TapeOutput::Services{services.values, services.options, services.messages,
                                                                 services.boxes, services.dialogs, services.urls,
                                                                 services.printer, services.ports, services.files});

    buildControls();
    // The menus live on a bar of their own that is never shown; the window shows their titles
    // on lines that wrap, so a narrow window still offers every menu at a glance.
    auto* menuSource = new QMenuBar(this);
    menuSource->setNativeMenuBar(false);
    menuSource->hide();
    m_menus = new MainMenus(menuSource);
    m_officeMenus = std::make_unique<OwnerDrawnMenus>(
        this, [menuSource] { return menuSource; }, MainMenus::officeMarks(), &MainMenuIcons::load);
    m_officeMenus->start(PopMenu::ownerDrawingWanted(services.values.commandLine, services.values.instanceMark,
                                                     m_options.flag(Options::Key::MenuXP)));
    auto* menuLines = new WrappingMenuBar(this);
    menuLines->setObjectName(QStringLiteral("menuLines"));
    setMenuWidget(menuLines);
    menuLines->setMenus(menuSource->actions());
    menuLines->setLineStyle(m_officeMenus->PopMenu1().menuBarStyle());
    connectMenus();
    connectModel();
    setMenuEnabledStates();
    m_model->setBackupEnabled(m_options.flag(Options::Key::Backup));
    bindOptionMarks();
    setWindowTitle(QStringLiteral("Quorvela"));
    resize(width(), CalculatorLayout::toPixels(CalculatorLayout::kDesignHeight));

    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (!m_loaded || m_unloaded)
            return;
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
    m_model->disconnect(this);
}

// ---- Building -------------------------------------------------------------------------------------

void frmCalcula::buildControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmCalculaClient"));
    setCentralWidget(m_client);
    // Keys the tape box leaves unused must not bubble up to the window as keys of its own.
    m_client->installEventFilter(this);

    m_tape = new QPlainTextEdit(m_client);
    m_tape->setObjectName(MainWindowNames::kTape);
    // A line written at the tape's end repaints itself, not the whole box.
    SteadyTextLayout::install(*m_tape);
    m_tape->setReadOnly(true);
    m_tape->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_tape->setFocusPolicy(Qt::ClickFocus);
    m_tape->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tape->setUndoRedoEnabled(false);
    m_tape->setContextMenuPolicy(Qt::NoContextMenu);
    // Each new line changes the scroll bars' ranges; these repaint only when the slider moves.
    m_tape->setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical));
    m_tape->setHorizontalScrollBar(new SteadyScrollBar(Qt::Horizontal));
    m_tape->setFont(MainWindowFonts::tape());
    {
        QPalette palette = m_tape->palette();
        palette.setColor(QPalette::Text, kBlue);
        palette.setColor(QPalette::Base, kWhite);
        m_tape->setPalette(palette);
    }
    m_tape->installEventFilter(this);
    m_tape->viewport()->installEventFilter(this);
    // Reaching the top of what the box holds of a long tape brings the lines above in.
    connect(m_tape->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0 || m_tapePositions.shownFrom() == 0 || !m_tape->isVisible())
            return;
        QTimer::singleShot(0, this, [this] {
            if (m_tape->verticalScrollBar()->value() == 0)
                showEarlierTape(std::max<qsizetype>(0, m_tapePositions.shownFrom() - kShownStep));
        });
    });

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
    m_visor[2]->hide();

    // The running total is kept as text but never shown.
    m_total = new QLabel(m_client);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    m_total->hide();

    m_entry = new QLineEdit(m_client);
    m_entry->setObjectName(MainWindowNames::kEntry);
    m_entry->setContextMenuPolicy(Qt::NoContextMenu);
    m_entry->installEventFilter(this);
    placeEntryBox();

    m_keypad = new QGroupBox(m_client);
    m_keypad->setObjectName(MainWindowNames::kKeypad);
    m_keypad->setFont(MainWindowFonts::keypad());
    m_keypad->installEventFilter(this);
    buildKeypad();

    setBackground(m_client, QPalette::Window, buttonFace());
    applyLayout();
}

void frmCalcula::buildKeypad()
{
    for (const QString& name : CalculatorLayout::keyNames()) {
        auto* key = new XPButton(m_keypad);
        key->setObjectName(name);
        key->setCaption(keyCaption(name));
        QFont keyFont = key->Font();
        FontKind::apply(keyFont, QStringLiteral("Tahoma"));
        key->setFont(keyFont);
        // Keys never take the focus: it stays in the entry box, where typing goes.
        key->setFocusPolicy(Qt::NoFocus);
        if (name == KeyNames::kVirgula)
            key->setCheckBoxBehaviour(true);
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
        if (m_loaded && !m_loading)
            saveSoon();
    });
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
    connect(model, &CalculatorModel::displayChanged, this, &frmCalcula::showValueInTitle);
    connect(model, &CalculatorModel::timeDisplayChanged, this, &frmCalcula::showValueInTitle);
    connect(m_monitor.get(), &ClipboardMonitor::entryFocusRequested, this, [this] { m_entry->setFocus(); });
    m_monitor->setTapeSelection([this] { return tapeSelection(); });
    // Nothing is added while a box or dialog waits for the user.
    m_monitor->setBusyTest([] { return QApplication::activeModalWidget() != nullptr; });
    connect(m_output.get(), &TapeOutput::printingChanged, this, [this](bool printing) {
        for (int size = 0; size < 3; ++size)
            m_menus->item(MainMenus::arrayName("mnuImprimir", size))->setEnabled(!printing);
        m_menus->item(MainWindowNames::kMenuMatricial)->setEnabled(!printing);
    });
    connect(model, &CalculatorModel::numLockKeepRequested, this, [this] {
        if (m_services.numLock)
            m_services.numLock->LigarNumLock(m_options.flag(Options::Key::NumLock2));
    });
    model->setKeypadView(this);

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
    for (const QString& name : itemsNotYetOffered()) {
        if (QAction* item = m_menus->item(name))
            item->setEnabled(false);
    }
    m_menus->item(MainWindowNames::kMenuUtil)->setEnabled(m_services.tray != nullptr);
    for (const char* name : {"mnuJuro", "mnuRegra", "mnuConverte", "mnuData", "mnuCheque", "mnuPromissoria"})
        m_menus->item(QString::fromLatin1(name))->setEnabled(m_services.toolWindows != nullptr);
    for (const QString& name : {MainWindowNames::kMenuSemSom, MainWindowNames::kMenuBeep, MainWindowNames::kMenuSom})
        m_menus->item(name)->setEnabled(m_services.keySounds != nullptr);
    for (const char* name : {"mnuOutra", "mnuWindows", "mnuAjuda", "mnuCalc", "mnuEmail", "mnuOpiniao"})
        m_menus->item(QString::fromLatin1(name))->setEnabled(m_desk != nullptr);
    m_menus->item(MainWindowNames::kMenuUndo)->setEnabled(m_model->undoEnabled());
    m_menus->item(MainWindowNames::kMenuRedo)->setEnabled(m_model->redoEnabled());
}

void frmCalcula::onMenuPicked(const QString& name)
{
    using Handler = void (frmCalcula::*)();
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
    if (const Handler handler = handlers.value(name)) {
        (this->*handler)();
        return;
    }
    for (const QString& array : {QStringLiteral("mnuNumeral("), QStringLiteral("mnuImprimir(")}) {
        if (!name.startsWith(array) || !name.endsWith(QLatin1Char(')')))
            continue;
        bool ok = false;
        const int index = name.mid(array.size(), name.size() - array.size() - 1).toInt(&ok);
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
    return m_services.values.instanceMark != QLatin1String("2");
}

QString frmCalcula::statePath() const
{
    return m_session->statePath();
}

// ---- Load -------------------------------------------------------------------------------------------

void frmCalcula::Form_Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_loading = true;
    AppValues& values = m_services.values;
    m_model->setWindowVisible(isVisible());

    // The decimal symbol was settled at start-up, inside the program only; the system's own is
    // never changed. The user's clipboard is not emptied either: what it holds now counts as
    // seen, so the clipboard monitor will not add it. Reading it asks the display server and
    // maybe another program, so it waits until the window is on its way to the screen; the
    // first activation, which starts the monitor, takes it first if it has not run yet.
    m_clipboardSeenPending = true;
    QTimer::singleShot(0, this, &frmCalcula::takeClipboardAsSeen);

    m_keys.value(KeyNames::kVirgula)->setCaption(values.SepDecimal);
    placeEntryBox();

    if (const std::optional<int> format = m_options.number(Options::Key::Formato))
        mnuNumeral_Click(*format);

    if (const std::optional<int> scheme = ColourSchemes::stored(m_options.text(Options::Key::Cor)))
        applyScheme(*scheme);

    if (values.Idioma >= 1 && values.Idioma <= 4)
        chooseLanguage(values.Idioma);

    if (firstWindow()) {
        const QSize screen = screenSize();
        const double screenWidth = CalculatorLayout::toTwips(screen.width());
        const double screenHeight = CalculatorLayout::toTwips(screen.height());
        double height = windowHeightTwips();
        if (const std::optional<int> stored = m_options.number(Options::Key::CalcHeight))
            height = *stored;
        resize(width(), std::max(1, CalculatorLayout::toPixels(height)));
        height = windowHeightTwips();
        const double width = m_layout.windowWidth();

        const WindowPlacement::Stored stored{m_options.number(Options::Key::CalcTop),
                                             m_options.number(Options::Key::CalcLeft2),
                                             m_options.isStored(Options::Key::CalcLeft2)};
        const WindowPlacement::Place place =
            WindowPlacement::place(stored, CalculatorLayout::toTwips(pos().x()), CalculatorLayout::toTwips(pos().y()),
                                   width, height, screenWidth, screenHeight);
        move(CalculatorLayout::toPixels(place.left), CalculatorLayout::toPixels(place.top));

        if (m_options.flag(Options::Key::Letrona))
            mnuGrande_Click();
        // The musical sound plays once its output has opened in the background; the window
        // comes up soundless meanwhile and never waits for it.
        if (m_services.keySounds)
            m_services.keySounds->restore();
        if (m_options.flag(Options::Key::Oculte))
            m_keypad->hide();
    } else {
        setWindowTitle(QStringLiteral("Quorvela [Aux]"));
        for (const char* name : {"mnu1", "mnuConfig", "mnu9"}) {
            QMenu* menu = m_menus->menu(QString::fromLatin1(name));
            menu->setEnabled(false);
            menu->menuAction()->setEnabled(false);
        }
    }

    // A display font the desktop lacks falls back to one it is likelier to have.
    if (QFontInfo(m_visor[0]->font()).family() != FontKind::families(QStringLiteral("Verdana")).first()) {
        for (int i : {0, 2}) {
            QFont font = m_visor[i]->font();
            FontKind::apply(font, QStringLiteral("Tahoma"));
            m_visor[i]->setFont(font);
        }
    }

    if (m_options.flag(Options::Key::CalcEnter))
        mnuEnter_Click();
    else
        mnuIgual_Click();

    if (m_options.flag(Options::Key::Visivel))
        mnuVisivel_Click();

    m_model->setBackupEnabled(m_options.flag(Options::Key::Backup));
    m_model->setNumLockOption(m_options.flag(Options::Key::NumLock2));
    m_monitor->setEnabled(m_options.flag(Options::Key::Monitor));
    showOptionMarks();
    showSoundMarks();

    loadTapeState();
    m_session->markToday();
    m_loading = false;
}

// The check marks of the options show the options, and follow them when they change here or in
// another window.
void frmCalcula::bindOptionMarks()
{
    connect(&m_options, &Options::changed, this, &frmCalcula::showOptionMark);
}

void frmCalcula::showOptionMarks()
{
    for (const Options::Setting& s : Options::table())
        showOptionMark(s.key);
}

void frmCalcula::showOptionMark(Options::Key key)
{
    static const struct {
        Options::Key key;
        const char* item;
    } flagItems[] = {
        {Options::Key::FicarSystray, "mnuFicar"}, {Options::Key::Visivel, "mnuVisivel"},
        {Options::Key::Backup, "mnuBackup"},      {Options::Key::NumLock2, "mnuNumLock"},
        {Options::Key::Monitor, "mnuMonit"},      {Options::Key::MenuXP, "mnuXP"},
        {Options::Key::Oculte, "mnuOcultar"},
    };
    for (const auto& f : flagItems) {
        // An item whose feature this build lacks shows no mark: a mark says the option acts.
        const QString item = QString::fromLatin1(f.item);
        if (f.key == key)
            m_menus->setChecked(item, m_options.flag(key) && !itemsNotYetOffered().contains(item));
    }
    if (key == Options::Key::CalcEnter) {
        m_menus->setChecked(MainWindowNames::kMenuEnter, m_options.flag(key));
        m_menus->setChecked(MainWindowNames::kMenuIgual, !m_options.flag(key));
    } else if (key == Options::Key::Cor) {
        const QString scheme = m_options.text(key);
        for (int n = 1; n <= 4; ++n)
            m_menus->setChecked(QStringLiteral("mnuCor%1").arg(n), scheme == QString::number(n));
    }
}

void frmCalcula::loadTapeState()
{
    m_session->startDay();
    showEntry();
}

void frmCalcula::takeClipboardAsSeen()
{
    if (!m_clipboardSeenPending)
        return;
    m_clipboardSeenPending = false;
    m_model->setUltimoClipboard(m_services.clipboard.text());
}

// ---- Activation -------------------------------------------------------------------------------------

void frmCalcula::Form_Activate()
{
    m_activationAfterShowing = false;
    if (!m_loaded || m_unloaded)
        return;
    takeClipboardAsSeen();
    putTapeCaret(int(m_model->tape().size()) - 2);
    if (m_services.tray)
        m_services.tray->hideTrayWindow();

    const QTime now = m_services.clock.now();
    const QTime second(now.hour(), now.minute(), now.second());
    if (m_ultimaAtivacao && *m_ultimaAtivacao == second)
        return;
    m_ultimaAtivacao = second;

    // The window does not press its own hot key: bringing it forward is the desktop's call.
    m_entry->setFocus();
    m_model->SelecionarEntrada();
    showEntry();
    if (m_services.numLock)
        m_services.numLock->LigarNumLock(m_options.flag(Options::Key::NumLock2));

    const QString text = m_services.clipboard.text();
    if (!m_numbers.isNumeric(text))
        m_model->setUltimoClipboard(text);
    // A second main window leaves the clipboard to the first.
    if (firstWindow())
        m_monitor->start();
}

void frmCalcula::Form_Deactivate()
{
    m_activationAfterShowing = false;
    if (!m_loaded || m_unloaded)
        return;
    // The tray window has no window of its own here, so the monitor always stops.
    m_monitor->stop();
    if (m_services.keySounds)
        m_services.keySounds->silenceNote();
}

// ---- Unload -----------------------------------------------------------------------------------------

void frmCalcula::showRestoreFocus()
{
    if (m_unloaded)
        return;
    if (!m_loaded)
        Form_Load();
    show();
    if (windowState() & Qt::WindowMinimized)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

namespace
{

// What a widget is told of its size and place when it is first shown, told now. True when
// there was anything to tell.
bool deliverPendingGeometry(QWidget& widget)
{
    bool told = false;
    if (widget.testAttribute(Qt::WA_PendingMoveEvent)) {
        widget.setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent move(widget.pos(), widget.pos());
        QCoreApplication::sendEvent(&widget, &move);
        told = true;
    }
    if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
        widget.setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(widget.size(), QSize());
        QCoreApplication::sendEvent(&widget, &resize);
        told = true;
    }
    for (QObject* child : widget.children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        if (childWidget && !childWidget->isWindow())
            told = deliverPendingGeometry(*childWidget) || told;
    }
    return told;
}

} // namespace

void frmCalcula::prepareToShow()
{
    if (isVisible() || m_unloaded)
        return;
    ensurePolished();
    winId();
    // A size told may move or resize other widgets (the menu bar's lines, the client area and
    // all it holds), and the layouts they ask for come as posted requests; the window's own
    // layout, which waits for it to be visible, is applied too: until all is still.
    bool laidOut = false;
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (QLayout* top = QWidget::layout())
            top->activate();
        if (!deliverPendingGeometry(*this) && laidOut)
            break;
        if (!(windowState() & Qt::WindowMinimized))
            fitAndLayOut();
        laidOut = true;
    }
    // The tape's first showing brings its caret into view: its lines are laid out now.
    m_tape->ensureCursorVisible();
    // What assistive technology is offered of each widget, made at the first showing otherwise.
    QAccessible::queryAccessibleInterface(this);
    for (QWidget* widget : findChildren<QWidget*>())
        QAccessible::queryAccessibleInterface(widget);
}

void frmCalcula::unload()
{
    if (!m_loaded || m_unloading)
        return;
    Form_Unload();
}

bool frmCalcula::saveStateNow()
{
    if (!m_loaded || m_unloaded)
        return true;
    // Saved in ordinary number form, as at every unload.
    if (m_model->timeMode())
        mnuTempo_Click();
    return m_session->endDay();
}

bool frmCalcula::saveStateQuietly()
{
    if (!m_loaded || m_unloaded)
        return true;
    // Nothing on the screen changes now: the record is the one a save while working writes.
    return m_session->writeRecord(m_model->tapeStateWhileWorking(), TapeSession::OnFailure::Quiet);
}

void frmCalcula::saveSoon()
{
    if (!m_loaded || m_unloading || m_unloaded)
        return;
    if (!m_saveTimer) {
        m_saveTimer = new QTimer(this);
        m_saveTimer->setSingleShot(true);
        m_saveTimer->setInterval(kSaveDelayMs);
        connect(m_saveTimer, &QTimer::timeout, this, [this] {
            if (m_loaded && !m_unloading && !m_unloaded)
                m_session->writeRecord(m_model->tapeStateWhileWorking(), TapeSession::OnFailure::TellOnce);
        });
    }
    // Not restarted by later changes: steady typing still reaches the disk every second.
    if (!m_saveTimer->isActive())
        m_saveTimer->start();
}

bool frmCalcula::printing() const
{
    return m_output && m_output->printing();
}

void frmCalcula::Form_Unload()
{
    if (!m_loaded || m_unloading)
        return;
    // A print to a port stops at its current line: the run may end, or the window be replaced,
    // only once the print has returned.
    m_output->cancelPrint();
    // A tool window open over this one closes first, so what it puts on the tape as it closes
    // (an interest plan) is in the state saved below.
    for (QDialog* tool : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (tool->isVisible())
            tool->close();
    }
    m_unloading = true;
    AppValues& values = m_services.values;

    if (m_saveTimer)
        m_saveTimer->stop();
    if (m_model->timeMode())
        mnuTempo_Click();
    m_session->endDay();
    m_monitor->stop();

    if (!firstWindow()) {
        hide();
        m_unloaded = true;
        emit unloaded();
        if (m_services.tray)
            m_services.tray->mnuSair_Click();
        return;
    }

    std::optional<ClosingOptions::Shape> shape;
    if (!(windowState() & Qt::WindowMinimized))
        shape = ClosingOptions::Shape{int(CalculatorLayout::toTwips(pos().x())), int(CalculatorLayout::toTwips(pos().y())),
                                      int(windowHeightTwips()), m_large};
    ClosingOptions::save(m_options, values.Idioma, shape);
    m_services.settings.sync();
    if (m_services.keySounds)
        m_services.keySounds->close();
    hide();
    if (m_large)
        AjustarTamanho(false);

    m_unloaded = true;
    emit unloaded();
    if (m_options.flag(Options::Key::FicarSystray)) {
        if (m_services.registry) {
            m_services.registry->GravarRegistro(
                values.ChaveReg + QStringLiteral("\\Run"), QStringLiteral("Quorvex"),
                values.CaminhoApp + values.NomeExe + QStringLiteral(" systray"), RawRegistry::kCurrentUser,
                RawRegistry::kString);
            if (!m_services.registry->lastError().isEmpty()) {
                m_services.boxes.show(
                    m_services.messages.TextoRecurso(
                        MainWindowNames::kAutostartNotSaved, m_services.registry->autostartPath(),
                        FailureReasons::inLanguage(m_services.messages, m_services.registry->lastError())),
                    MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
            }
        }
        // Without a notification area the program would be left running out of reach.
        if (m_services.tray && m_services.tray->trayAvailable()) {
            m_services.tray->startBlink();
            return;
        }
    }
    if (m_services.tray)
        m_services.tray->mnuSair_Click();
}

void frmCalcula::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

// ---- Keys ---------------------------------------------------------------------------------------------

void frmCalcula::keyPressEvent(QKeyEvent* event)
{
    handleKeyPress(event, KeyTarget::Entry);
}

void frmCalcula::keyReleaseEvent(QKeyEvent* event)
{
    handleKeyRelease(event);
}

bool frmCalcula::handleKeyPress(QKeyEvent* event, KeyTarget target)
{
    if (!m_loaded || m_unloaded)
        return true;
    // Going to the tape box's start or selecting all of it means the whole tape, not only the
    // end of a long one that the box holds.
    if (target == KeyTarget::Tape &&
        (event->matches(QKeySequence::MoveToStartOfDocument) || event->matches(QKeySequence::SelectStartOfDocument) ||
         event->matches(QKeySequence::SelectAll)))
        showEarlierTape(0);
    if (target == KeyTarget::Tape && m_model->tapeEditMode()) {
        const std::optional<int> keyAscii = KeyEventSplit::keyAscii(*event);
        const KeyRouting::NoteKeyFacts facts{
            keyAscii, event->key() == Qt::Key_Delete, event->modifiers() != Qt::NoModifier,
            event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste),
            event->matches(QKeySequence::Paste)};
        switch (KeyRouting::noteKey(facts)) {
        case KeyRouting::NoteKey::Type:
            typeInTape(*keyAscii);
            return true;
        case KeyRouting::NoteKey::Delete:
            deleteInTape();
            return true;
        case KeyRouting::NoteKey::Paste:
            pasteInTape();
            return true;
        case KeyRouting::NoteKey::Nothing:
        case KeyRouting::NoteKey::Swallow:
            return true;
        case KeyRouting::NoteKey::BoxOwn:
            return false;
        }
        return false;
    }
    const int code = KeyEventSplit::keyCode(*event);
    const int shift = KeyEventSplit::shiftState(event->modifiers());

    // The window sees every key first.
    m_model->Form_KeyDown(code, shift);
    if (m_unloaded)
        return true;

    const std::optional<int> keyAscii = KeyEventSplit::keyAscii(*event);
    const KeyRouting::Box box = target == KeyTarget::Entry ? KeyRouting::Box::Entry : KeyRouting::Box::Tape;
    switch (KeyRouting::route(box, code, keyAscii.has_value())) {
    case KeyRouting::Route::ToTape:
        m_tape->setFocus();
        showEntry();
        return true;
    case KeyRouting::Route::EntryOwn:
        showEntry();
        return true;
    case KeyRouting::Route::TapeOwn:
        showEntry();
        return false;
    case KeyRouting::Route::TapeThenEntry: {
        const KeyOutcome outcome = m_model->Form_KeyPress(*keyAscii);
        showEntry(outcome.wasConsumed() ? outcome.entry() : m_model->txtFita_KeyPress(outcome.character()).entry());
        return true;
    }
    case KeyRouting::Route::Typed:
        showEntry(m_model->typeKey(*keyAscii).entry());
        return true;
    }
    return true;
}

void frmCalcula::handleKeyRelease(QKeyEvent* event)
{
    // A held key repeats its press, not its release; keys typed into notes are not the window's.
    if (event->isAutoRepeat() || !m_loaded || m_unloaded || m_model->tapeEditMode())
        return;
    m_model->Form_KeyUp(KeyEventSplit::keyCode(*event), KeyEventSplit::shiftState(event->modifiers()));
}

bool frmCalcula::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_entry || watched == m_tape) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // The menu shortcuts win over the boxes' own editing keys.
            event->ignore();
            return true;
        case QEvent::KeyPress:
            return handleKeyPress(static_cast<QKeyEvent*>(event),
                                  watched == m_entry ? KeyTarget::Entry : KeyTarget::Tape);
        case QEvent::KeyRelease:
            handleKeyRelease(static_cast<QKeyEvent*>(event));
            return watched == m_entry;
        case QEvent::FocusIn:
            if (watched == m_entry)
                txtEntrada_GotFocus();
            else if (!m_model->tapeEditMode())
                SelecionarEntrada();
            break;
        case QEvent::FocusOut: {
            // Opening a menu or going to another program does not take the focus from the tape.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (watched == m_tape && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason && m_loaded && !m_unloaded)
                m_model->txtFita_LostFocus();
            break;
        }
        default:
            break;
        }
        return false;
    }
    if (watched == m_client && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    // The client area also changes height when the menu bar wraps onto another line.
    if (watched == m_client && event->type() == QEvent::Resize)
        Form_Resize();
    if (m_tape && watched == m_tape->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        !m_model->tapeEditMode()) {
        // A number double-clicked on the tape is entered again; the box selects nothing itself.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_tape->setFocus();
        m_model->txtFita_DblClick(
            tapeIndexAt(m_tape->cursorForPosition(mouse->position().toPoint()).position()));
        showEntry();
        return true;
    }
    if (watched == m_keypad) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            fraTeclado_DblClick();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            fraTeclado_Click();
            return true;
        }
        return false;
    }
    if (watched == m_visor[1] && event->type() == QEvent::MouseButtonDblClick) {
        mnuOutra_Click();
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (watched == m_visor[i] && event->type() == QEvent::MouseButtonRelease) {
            lblVisor_Click(i);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Keypad ---------------------------------------------------------------------------------------------

void frmCalcula::keypadMouseUp(const QString& name, int button)
{
    if (!m_loaded || m_unloaded)
        return;
    using Handler = void (CalculatorModel::*)(int);
    static const QHash<QString, Handler> handlers = {
        {KeyNames::kVirgula, &CalculatorModel::chkVirgula_MouseUp},
        {KeyNames::kNeg, &CalculatorModel::chkNeg_MouseUp},
        {KeyNames::kBack, &CalculatorModel::chkBack_MouseUp},
        {KeyNames::kCE, &CalculatorModel::chkCE_MouseUp},
        {KeyNames::kDividir, &CalculatorModel::chkDividir_MouseUp},
        {KeyNames::kVezes, &CalculatorModel::chkVezes_MouseUp},
        {KeyNames::kMenos, &CalculatorModel::chkMenos_MouseUp},
        {KeyNames::kPercent, &CalculatorModel::chkPercent_MouseUp},
        {KeyNames::kMais, &CalculatorModel::chkMais_MouseUp},
        {KeyNames::kIgual, &CalculatorModel::chkIgual_MouseUp},
    };
    if (name.startsWith(QLatin1String("chkNum(")))
        m_model->chkNum_MouseUp(name.mid(7, 1).toInt(), button);
    else if (const Handler handler = handlers.value(name))
        (m_model.get()->*handler)(button);
    showEntry();
}

void frmCalcula::keypadClick(const QString& name)
{
    if (!m_loaded || m_unloaded)
        return;
    using Handler = void (CalculatorModel::*)();
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("MC"), &CalculatorModel::MC_Click},
        {QStringLiteral("MR"), &CalculatorModel::MR_Click},
        {QStringLiteral("Mmais"), &CalculatorModel::Mmais_Click},
        {QStringLiteral("Mmenos"), &CalculatorModel::Mmenos_Click},
    };
    if (const Handler handler = handlers.value(name))
        (m_model.get()->*handler)();
    else if (name == KeyNames::kVirgula)
        // The button toggles itself on a click, as a two-state button does; the calculator has
        // already toggled the mark it keeps, and that one is the one shown.
        m_keys.value(name)->setValue(m_model->keyValue(name));
    showEntry();
}

void frmCalcula::fraTeclado_Click()
{
    if (m_services.beeper)
        m_services.beeper->beep();
}

void frmCalcula::fraTeclado_DblClick()
{
    applyScheme(ColourSchemes::next(m_options.text(Options::Key::Cor)));
}

void frmCalcula::lblVisor_Click(int index)
{
    if (index == 0 || index == 2)
        m_menus->menu(QStringLiteral("mnuForm"))->popup(QCursor::pos());
}

void frmCalcula::setKeyValue(const QString& keyName, bool pressed)
{
    if (XPButton* key = m_keys.value(keyName))
        key->setValue(pressed);
}

void frmCalcula::setKeyEnabled(const QString& keyName, bool enabled)
{
    if (XPButton* key = m_keys.value(keyName))
        key->setEnabled(enabled);
}

// ---- Public procedures ------------------------------------------------------------------------------------

KeyOutcome frmCalcula::Form_KeyPress(int character)
{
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

void frmCalcula::mnuLimpar_Click()
{
    m_port->mnuLimpar_Click();
}

void frmCalcula::mnuTempo_Click()
{
    m_model->mnuTempo_Click();
    showEntry();
}

QString frmCalcula::ConverterExtenso(double value, bool currency) const
{
    return m_port->ConverterExtenso(value, currency);
}

// ---- Menu handlers -------------------------------------------------------------------------------------

void frmCalcula::chooseLanguage(int digit)
{
    static const char* items[] = {"mnuPortuguese", "mnuEnglish", "mnuSpanish", "mnuFrench"};
    for (int i = 0; i < 4; ++i)
        m_menus->setChecked(QString::fromLatin1(items[i]), i + 1 == digit);
    m_services.values.Idioma = quint8(digit);
    if (m_services.uiLanguage)
        m_services.uiLanguage->useLanguage(digit);
    AplicarIdioma();
}

void frmCalcula::AplicarIdioma()
{
    const AppValues& values = m_services.values;
    const MessageTable& messages = m_services.messages;
    // While the window loads the tray window captions its menus itself.
    if (isVisible() && m_services.tray)
        m_services.tray->fTraduzir();
    setWindowTitle(QStringLiteral("Quorvela"));

    // Every title changes: the menu bar's lines are laid out once, after the last.
    const WrappingMenuBar::Hold hold(qobject_cast<WrappingMenuBar*>(menuWidget()));
    const bool portuguese = values.Idioma == 1;
    for (const QString& name : MainMenus::portugueseOnlyItems())
        m_menus->item(name)->setVisible(portuguese);

    m_menus->applyCaptions(messages, m_numbers);
    m_officeMenus->handOver(this);
    m_keys.value(KeyNames::kCE)->setToolTip(messages.TextoRecurso(MainWindowNames::kClearEntryTip));
    m_keys.value(KeyNames::kNeg)
        ->setToolTip(values.Idioma == 2 ? QStringLiteral(" Positive/Negative ")
                                        : QStringLiteral(" Positivo/Negativo "));
    nameControls();
}

// What a screen reader says of each control, in the chosen language: the keys whose captions
// are signs by what they do, the boxes by what they hold, the displays by what they show.
void frmCalcula::nameControls()
{
    const MessageTable& messages = m_services.messages;
    for (qsizetype i = 0; i < signKeys().size(); ++i)
        m_keys.value(signKeys().at(i))
            ->setAccessibleName(messages.TextoRecurso(MainWindowNames::kKeyNamePlus + int(i)));
    if (m_model->enterAdds())
        m_keys.value(KeyNames::kMais)
            ->setAccessibleName(messages.TextoRecurso(MainWindowNames::kKeyNameEnter));
    m_visor[0]->setAccessibleDescription(messages.TextoRecurso(MainWindowNames::kDisplayName));
    m_visor[1]->setAccessibleDescription(messages.TextoRecurso(MainWindowNames::kCounterName));
    m_visor[2]->setAccessibleDescription(messages.TextoRecurso(MainWindowNames::kTimeDisplayName));
    m_tape->setAccessibleName(messages.TextoRecurso(MainWindowNames::kTapeName));
    m_entry->setAccessibleName(messages.TextoRecurso(MainWindowNames::kEntryName));
    m_keypad->setAccessibleName(messages.TextoRecurso(MainWindowNames::kKeypadName));
    if (QWidget* bar = menuWidget())
        bar->setAccessibleName(messages.TextoRecurso(MainWindowNames::kMenuBarName));
    describeMemory();
}

// The keypad's frame shows the memory as its title; a screen reader hears it as the frame's
// description, never as the name of the keys inside.
void frmCalcula::describeMemory()
{
    const QString memory = m_keypad->title().trimmed();
    m_keypad->setAccessibleDescription(
        memory.isEmpty() ? QString()
                         : m_services.messages.TextoRecurso(MainWindowNames::kMemoryDescription, memory));
}

void frmCalcula::applyScheme(int scheme)
{
    const std::optional<ColourSchemes::Scheme> colours = ColourSchemes::scheme(scheme);
    if (!colours)
        return;
    ColourSchemes::Scheme c = *colours;
    if (c.buttonFace) {
        c.window = buttonFace();
        c.frame = buttonFace();
    }
    // A text takes its colour from where its background comes from: the desktop's button text
    // on its button face, the schemes' black on their own light colours. A dark desktop's light
    // text would vanish on them.
    const QColor schemeText(0, 0, 0);
    const QColor windowText = c.buttonFace ? buttonText() : schemeText;
    if (c.window) {
        setBackground(m_client, QPalette::Window, *c.window);
        setForeground(m_client, windowText);
    }
    if (c.frame) {
        setBackground(m_keypad, QPalette::Window, *c.frame);
        // The memory's colour stays readable on the frame's new colour.
        if (m_model)
            showMemory(m_keypad->title(), m_model->memoryShownRed());
    }
    if (c.tape) {
        QPalette palette = m_tape->palette();
        palette.setColor(QPalette::Base, *c.tape);
        m_tape->setPalette(palette);
    }
    if (c.operators) {
        const OleColor colour = fromQRgb(c.operators->rgb());
        for (const QString& key : operatorKeys())
            m_keys.value(key)->setBackColor(colour);
        for (const QString& key : operatorKeys())
            m_keys.value(key)->setBackOver(colour);
    }
    if (c.labels) {
        for (QLabel* label : m_visor)
            setBackground(label, QPalette::Window, *c.labels);
        // The displays' own colours turn with their values; the counter keeps the scheme's.
        setForeground(m_visor[1], schemeText);
    }
    m_options.setNumber(Options::Key::Cor, scheme);
}

void frmCalcula::mnuEnter_Click()
{
    if (m_model->enterAdds())
        return;
    m_options.setFlag(Options::Key::CalcEnter, true);
    m_model->setEnterAdds(true);

    m_layout.shapePlusAsEnter(m_large);
    m_keys.value(KeyNames::kMais)->setCaption(QStringLiteral("EN TER"));
    nameControls();
    applyLayout();

    // Told once per run, and only when the user chose it (not when the load restores it).
    if (!m_enterMessageShown) {
        m_enterMessageShown = true;
        if (isVisible())
            m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kEnterKeyChosen), MessageBoxes::Buttons::Ok,
                                  MessageBoxes::Icon::Information);
    }
}

void frmCalcula::mnuIgual_Click()
{
    if (!m_model->enterAdds())
        return;
    m_model->setEnterAdds(false);
    m_layout.shapePlusAsPlus();
    m_keys.value(KeyNames::kMais)->setCaption(QStringLiteral("+"));
    nameControls();
    applyLayout();
    m_options.setFlag(Options::Key::CalcEnter, false);
}

void frmCalcula::mnuVisivel_Click()
{
    const bool onTop = !windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    applyOnTop(onTop);
    m_options.setFlag(Options::Key::Visivel, onTop);
}

void frmCalcula::applyOnTop(bool onTop)
{
    QWindow* const native = testAttribute(Qt::WA_WState_Created) ? windowHandle() : nullptr;
    if (native == nullptr) {
        // Nothing is on screen yet: the flag is simply taken along when the window is first made.
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    // Going through setWindowFlag here would destroy and re-make the native window: it would
    // flicker, lose its focus and possibly its place. The window system takes the new flag on the
    // window that is already there, and the widget is told the flags it now has.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    native->setFlags(flags);
}

void frmCalcula::mnuFicar_Click()
{
    const AppValues& values = m_services.values;
    const bool stay = !m_options.flag(Options::Key::FicarSystray);
    m_options.setFlag(Options::Key::FicarSystray, stay);
    if (!stay) {
        if (m_services.registry)
            m_services.registry->ApagarRegistro(values.ChaveReg + QStringLiteral("\\Run"),
                                                QStringLiteral("Quorvex"), RawRegistry::kCurrentUser);
        if (m_services.tray)
            m_services.tray->SysTray(TrayHost::kRemoveIcon);
    } else {
        if (m_services.tray)
            m_services.tray->SysTray(TrayHost::kAddIcon);
    }
}

void frmCalcula::mnuNumLock_Click()
{
    const bool keepOn = !m_options.flag(Options::Key::NumLock2);
    m_options.setFlag(Options::Key::NumLock2, keepOn);
    m_model->setNumLockOption(keepOn);
    if (m_services.numLock)
        m_services.numLock->LigarNumLock(keepOn);
}

void frmCalcula::mnuXP_Click()
{
    m_options.setFlag(Options::Key::MenuXP, !m_options.flag(Options::Key::MenuXP));
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kMenuLookNextStart), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Information);
}

void frmCalcula::mnuBackup_Click()
{
    const bool on = !m_model->backupEnabled();
    m_options.setFlag(Options::Key::Backup, on);
    m_model->setBackupEnabled(on);
}

void frmCalcula::mnuOcultar_Click()
{
    const int frameHeight = CalculatorLayout::toPixels(m_layout.rect(MainWindowNames::kKeypad).height);
    const bool hide = !m_keypad->isHidden();
    if (!hide) {
        m_keypad->show();
        resize(width(), height() + frameHeight);
    } else {
        m_keypad->hide();
        resize(width(), std::max(1, height() - frameHeight));
    }
    m_options.setFlag(Options::Key::Oculte, hide);
    Form_Resize();
}

void frmCalcula::mnuGrande_Click()
{
    const bool large = !m_large;
    // The mode changes first, so the resizing below already sees it.
    m_large = large;
    m_menus->setChecked(MainWindowNames::kMenuGrande, large);
    AjustarTamanho(large);
    if (isVisible())
        m_options.setFlag(Options::Key::Letrona, large);
}

void frmCalcula::AjustarTamanho(bool large)
{
    const bool visible = isVisible();
    if (visible)
        move(-800, -800);
    m_layout.scale(large);
    applyLayout();
    if (!visible)
        return;
    const QSize screen = screenSize();
    if (large)
        resize(width(), std::max(1, screen.height() - CalculatorLayout::toPixels(480)));
    move(screen.width() / 2 - frameGeometry().width() / 2, 0);
    Form_Resize();
}

void frmCalcula::mnuNumeral_Click(int index)
{
    m_model->setWindowVisible(isVisible());
    m_model->mnuNumeral_Click(index);
    // Chosen while the window is not shown (its load), the format is not saved again.
    if (m_model->windowVisible())
        m_options.setNumber(Options::Key::Formato, index);
}

void frmCalcula::mnuCopiar_Click()
{
    m_model->mnuCopiar_Click();
}

void frmCalcula::mnuExtenso_Click()
{
    const std::optional<AmountInWords::ClipboardCopy> copy = m_words->copyForClipboard(m_model->display());
    if (!copy)
        return;
    m_services.clipboard.clear();
    m_services.clipboard.setText(copy->clipboardText);
    m_services.boxes.show(copy->message, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
}

void frmCalcula::mnuAgrupar_Click()
{
    const std::optional<QString> summary = m_grouping->summaryFor(m_model->tape());
    if (!summary)
        return;
    m_session->appendGroupingSummary(*summary);
    showEntry();
}

void frmCalcula::mnuEditar_Click()
{
    m_model->mnuEditar_Click();
    showEntry();
}

void frmCalcula::mnuLocalizar_Click()
{
    m_model->mnuLocalizar_Click(tapeCaret());
}

void frmCalcula::mnuUndo_Click()
{
    m_model->mnuUndo_Click();
    showEntry();
}

void frmCalcula::mnuRedo_Click()
{
    m_model->mnuRedo_Click();
    showEntry();
}

void frmCalcula::mnuMonit_Click()
{
    const bool on = !m_options.flag(Options::Key::Monitor);
    m_monitor->mnuMonit_Click(on);
    m_options.setFlag(Options::Key::Monitor, on);
}

// No key note may go on sounding while a dialog waits or the tape goes to the printer.
void frmCalcula::silenceNoteForOutput()
{
    if (m_services.keySounds)
        m_services.keySounds->silenceNote();
}

void frmCalcula::mnuSalvar_Click()
{
    silenceNoteForOutput();
    m_output->mnuSalvar_Click(m_model->tape(), this);
}

void frmCalcula::mnuMostraBack_Click()
{
    silenceNoteForOutput();
    if (m_output->mnuMostraBack_Click(m_services.backupFile.path()))
        setWindowState(windowState() | Qt::WindowMinimized);
}

void frmCalcula::mnuImprimir_Click(int index)
{
    silenceNoteForOutput();
    m_output->mnuImprimir_Click(index, m_model->tape());
}

void frmCalcula::mnuMatricial_Click()
{
    silenceNoteForOutput();
    // The window keeps taking its events while a long tape goes out line by line.
    m_output->mnuMatricial_Click(m_model->tape(), windowTitle(), [] { QCoreApplication::processEvents(); });
}

void frmCalcula::mnuJuro_Click()
{
    if (m_services.toolWindows)
        m_services.toolWindows->mnuJuro_Click(this, *m_port);
}

void frmCalcula::mnuRegra_Click()
{
    if (m_services.toolWindows)
        m_services.toolWindows->mnuRegra_Click(this);
}

void frmCalcula::mnuConverte_Click()
{
    if (m_services.toolWindows)
        m_services.toolWindows->mnuConverte_Click(this);
}

void frmCalcula::mnuData_Click()
{
    if (m_services.toolWindows)
        m_services.toolWindows->mnuData_Click(this, *m_port);
}

void frmCalcula::mnuCheque_Click()
{
    // The key's note stops before the cheque comes up (or the message that refuses the value).
    silenceNoteForOutput();
    if (m_services.toolWindows)
        m_services.toolWindows->mnuCheque_Click(this, *m_port);
}

void frmCalcula::mnuPromissoria_Click()
{
    silenceNoteForOutput();
    if (m_services.toolWindows)
        m_services.toolWindows->mnuPromissoria_Click(this, *m_port);
}

void frmCalcula::mnuUtil_Click()
{
    if (m_services.tray)
        m_services.tray->AbrirUtil();
}

// ---- Key sounds, other windows and help -----------------------------------------------------------------

void frmCalcula::showSoundMarks()
{
    const KeySounds::Mode mode = m_services.keySounds ? m_services.keySounds->mode() : KeySounds::Mode::None;
    m_menus->setChecked(MainWindowNames::kMenuSemSom, mode == KeySounds::Mode::None);
    m_menus->setChecked(MainWindowNames::kMenuBeep, mode == KeySounds::Mode::Beep);
    m_menus->setChecked(MainWindowNames::kMenuSom, mode == KeySounds::Mode::Musical);
}

void frmCalcula::mnuSemSom_Click()
{
    if (m_services.keySounds)
        m_services.keySounds->mnuSemSom_Click();
    // A click on a checked item unchecks it; the mark shows the sound as it stands.
    showSoundMarks();
}

void frmCalcula::mnuBeep_Click()
{
    if (m_services.keySounds)
        m_services.keySounds->mnuBeep_Click(isVisible());
    showSoundMarks();
}

void frmCalcula::mnuSom_Click()
{
    if (m_services.keySounds)
        m_services.keySounds->mnuSom_Click(isVisible());
    showSoundMarks();
}

void frmCalcula::mnuOutra_Click()
{
    if (m_desk)
        m_desk->mnuOutra_Click(m_model->timeMode());
}

void frmCalcula::mnuWindows_Click()
{
    if (m_desk)
        m_desk->mnuWindows_Click();
}

// A browser or mail program that opened takes the desktop; the calculator steps aside.
void frmCalcula::mnuAjuda_Click()
{
    if (m_desk && m_desk->mnuAjuda_Click())
        showMinimized();
}

void frmCalcula::mnuCalc_Click()
{
    if (m_desk && m_desk->mnuCalc_Click())
        showMinimized();
}

void frmCalcula::mnuEmail_Click()
{
    if (m_desk && m_desk->mnuEmail_Click())
        showMinimized();
}

void frmCalcula::mnuOpiniao_Click()
{
    if (m_desk && m_desk->mnuOpiniao_Click())
        showMinimized();
}

// ---- Geometry -------------------------------------------------------------------------------------------

QSize frmCalcula::screenSize() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

double frmCalcula::windowHeightTwips() const
{
    return CalculatorLayout::toTwips(height());
}

void frmCalcula::placeEntryBox()
{
    m_entry->setGeometry(0, CalculatorLayout::toPixels(kEntryTop), CalculatorLayout::toPixels(1500),
                         CalculatorLayout::toPixels(315));
}

void frmCalcula::applyLayout()
{
    if (m_adjusting)
        return;
    m_adjusting = true;
    setFixedWidth(CalculatorLayout::toPixels(m_layout.windowWidth() - CalculatorLayout::kBorderWidth));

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
        key->setFontSize(qint16(m_layout.fontSize(name)));
    }
    m_adjusting = false;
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
    if (!isVisible() || (windowState() & Qt::WindowMinimized) || m_adjusting)
        return;
    fitAndLayOut();
}

void frmCalcula::fitAndLayOut()
{
    if (firstWindow())
        setWindowTitle(QStringLiteral("Quorvela"));
    const int screenHeight = screenSize().height();
    if (height() > screenHeight) {
        resize(width(), std::max(1, screenHeight - CalculatorLayout::toPixels(480)));
        return; // the resize comes back here
    }
    m_layout.restack(CalculatorLayout::toTwips(m_client->height()), !m_keypad->isHidden());
    applyLayout();
}

void frmCalcula::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmCalcula::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_model->setWindowVisible(true);
    Form_Resize();
    if (!m_loaded || m_unloaded)
        return;
    m_activation.setMainWindow(windowHandle());
    // A window shown without the focus elsewhere is activated once it is on the screen: the
    // show event comes before the window is mapped, and the activation reads the clipboard and
    // the keyboard lights from the display server. A change of window meanwhile decides instead.
    if (m_activation.mainWindowShown(QGuiApplication::focusWindow()) == ActivationTracker::Change::Activate) {
        m_activationAfterShowing = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_activationAfterShowing && isVisible() && m_activation.mainWindowActive())
                    Form_Activate();
            },
            Qt::QueuedConnection);
    }
}

void frmCalcula::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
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
        m_model->setWindowNormal(!(state & (Qt::WindowMinimized | Qt::WindowMaximized)));
        Form_Resize();
        showValueInTitle();
    }
}

// ---- Showing the model ------------------------------------------------------------------------------

void frmCalcula::showTape(const QString& tape)
{
    m_tapePositions.reset(tape);
    const qsizetype from = m_tapePositions.windowStart(kShownTail, kShownLines);
    m_tapePositions.setShownFrom(from);
    m_tape->setPlainText(TapePositions::shownText(from == 0 ? tape : tape.mid(from)));
}

void frmCalcula::showEarlierTape(qsizetype tapeIndex)
{
    const qsizetype shownFrom = m_tapePositions.shownFrom();
    if (tapeIndex >= shownFrom)
        return;
    const QString& tape = m_model->tape();
    const qsizetype from = TapePositions::lineStart(tape, tapeIndex);
    QScrollBar* bar = m_tape->verticalScrollBar();
    const int blocks = m_tape->document()->blockCount();
    const int value = bar->value();
    QTextCursor cursor(m_tape->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(TapePositions::shownText(tape.mid(from, shownFrom - from)));
    m_tapePositions.setShownFrom(from);
    // The lines in view stay in view: the new ones are above them.
    bar->setValue(value + m_tape->document()->blockCount() - blocks);
}

// Only the stretch that changed is put in the box: a key costs the same on a long tape.
void frmCalcula::showTapeEdit(qsizetype start, qsizetype removed, qsizetype inserted)
{
    const QString& tape = m_model->tape();
    // A new tape (restored, cleared), or a change above what the box holds: shown afresh.
    if (start == 0 || start < m_tapePositions.shownFrom()) {
        showTape(tape);
        return;
    }
    const TapePositions::ShownEdit edit = m_tapePositions.apply(tape, start, removed, inserted);
    QTextCursor cursor(m_tape->document());
    cursor.setPosition(edit.start);
    cursor.setPosition(edit.start + edit.length, QTextCursor::KeepAnchor);
    cursor.insertText(edit.text);
}

void frmCalcula::showDisplay(int index, const QString& text)
{
    QLabel* label = m_visor[index];
    label->setText(text);
    if (index == 1)
        return;
    // A new palette repaints and re-polishes the label: only when the colour turns.
    const QColor colour = text.contains(QLatin1Char('-')) ? kRed : kBlue;
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void frmCalcula::showEntry()
{
    showEntry(m_model->entryBox());
}

void frmCalcula::showEntry(const EntryBox& entry)
{
    if (m_entry->text() != entry.text())
        m_entry->setText(entry.text());
    if (entry.selLength() > 0)
        m_entry->setSelection(entry.selStart(),
                              std::min(entry.selLength(), int(entry.text().size()) - entry.selStart()));
    else
        m_entry->setCursorPosition(entry.selStart());
}

void frmCalcula::showValueInTitle()
{
    if (!(windowState() & Qt::WindowMinimized)) {
        if (windowTitle().startsWith(QLatin1String(" = ")))
            setWindowTitle(firstWindow() ? QStringLiteral("Quorvela") : QStringLiteral("Quorvela [Aux]"));
        return;
    }
    const QString title = QStringLiteral(" = ") + (m_model->timeMode() ? m_model->timeDisplay() : m_model->display());
    if (windowTitle() != title)
        setWindowTitle(title);
}

std::optional<QString> frmCalcula::tapeSelection() const
{
    const QTextCursor cursor = m_tape->textCursor();
    if (!cursor.hasSelection())
        return std::nullopt;
    const int start = tapeIndexAt(cursor.selectionStart());
    return m_model->tape().mid(start, tapeIndexAt(cursor.selectionEnd()) - start);
}

void frmCalcula::showMemory(const QString& caption, bool red)
{
    m_keypad->setTitle(caption);
    describeMemory();
    QPalette palette = m_keypad->palette();
    palette.setColor(QPalette::WindowText,
                     ReadableColour::on(red ? kRed : kBlue, palette.color(QPalette::Window)));
    m_keypad->setPalette(palette);
}

void frmCalcula::txtEntrada_GotFocus()
{
    putTapeCaret(int(m_model->tape().size()) - 2);
}

int frmCalcula::tapeIndexAt(int shownPos) const
{
    return m_tapePositions.tapeIndex(shownPos);
}

int frmCalcula::tapeCaret() const
{
    return tapeIndexAt(m_tape->textCursor().selectionStart());
}

void frmCalcula::selectInTape(int start, int length)
{
    showEarlierTape(start);
    QTextCursor cursor = m_tape->textCursor();
    const int last = m_tape->document()->characterCount() - 1;
    cursor.setPosition(std::min(m_tapePositions.shownPosition(start), last));
    cursor.setPosition(std::min(m_tapePositions.shownPosition(start + length), last), QTextCursor::KeepAnchor);
    m_tape->setTextCursor(cursor);
    m_tape->ensureCursorVisible();
}

void frmCalcula::showTapeEditMode(bool editing)
{
    m_menus->setChecked(MainWindowNames::kMenuEditar, editing);
    // Notes are typed in black; the calculation shows in bold blue.
    QPalette palette = m_tape->palette();
    palette.setColor(QPalette::Text, editing ? QColor(0, 0, 0) : kBlue);
    m_tape->setPalette(palette);
    QFont font = m_tape->font();
    font.setBold(!editing);
    m_tape->setFont(font);
}

bool frmCalcula::typeInTape(int keyAscii)
{
    const QTextCursor cursor = m_tape->textCursor();
    const int start = tapeIndexAt(cursor.selectionStart());
    const int end = tapeIndexAt(cursor.selectionEnd());
    const std::optional<int> caret = m_model->typeInTape(keyAscii, start, end - start);
    if (!caret)
        return false;
    selectInTape(*caret, 0);
    return true;
}

void frmCalcula::pasteInTape()
{
    const QTextCursor cursor = m_tape->textCursor();
    const int start = tapeIndexAt(cursor.selectionStart());
    const int end = tapeIndexAt(cursor.selectionEnd());
    if (const std::optional<int> caret = m_model->pasteInTape(start, end - start))
        selectInTape(*caret, 0);
}

void frmCalcula::deleteInTape()
{
    const QTextCursor cursor = m_tape->textCursor();
    const int start = tapeIndexAt(cursor.selectionStart());
    const int end = tapeIndexAt(cursor.selectionEnd());
    if (const std::optional<int> caret = m_model->deleteInTape(start, end - start))
        selectInTape(*caret, 0);
}

void frmCalcula::putTapeCaret(int tapeIndex)
{
    if (tapeIndex < 0)
        return;
    showEarlierTape(tapeIndex);
    QTextCursor cursor = m_tape->textCursor();
    cursor.setPosition(
        std::min(m_tapePositions.shownPosition(tapeIndex), m_tape->document()->characterCount() - 1));
    m_tape->setTextCursor(cursor);
    m_tape->ensureCursorVisible();
}

#include "mainwindow/frmcalcula.h"

#include "controls/olecolor.h"
#include "controls/xpbutton.h"
#include "core/amountinwords.h"
#include "core/calculatormodel.h"
#include "core/clipboardmonitor.h"
#include "core/tapegrouping.h"
#include "core/tapestate.h"
#include "mainwindow/keyeventsplit.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/tapeoutput.h"
#include "mainwindow/tapestatefile.h"
#include "mainwindow/wrappingmenubar.h"
#include "mainwindow/trayhost.h"
#include "platform/appendfile.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/localappendfile.h"
#include "platform/messageboxes.h"
#include "platform/uilanguage.h"
#include "platform/messagetable.h"
#include "platform/numlockkeeper.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QTextCursor>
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

// The message that says the day's tape could not be written, with the file and the reason.
constexpr int kStateNotSavedGroup = 230;
constexpr int kAutostartNotSavedGroup = 236;

QString qtDateFormat(const QString& formatoData)
{
    QString format = formatoData.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formatoData;
    format.replace(QStringLiteral("mm"), QStringLiteral("MM"));
    return format;
}

// The program's number symbols: the decimal symbol chosen at start-up, and the locale's
// thousands symbol unless it is the same character (then the other of "," and ".").
NumberText programNumbers(const AppValues& values)
{
    const QLocale locale;
    const QString localeDecimal = locale.decimalPoint();
    const QChar decimal = !values.SepDecimal.isEmpty() ? values.SepDecimal.at(0)
                          : !localeDecimal.isEmpty()   ? localeDecimal.at(0)
                                                       : QLatin1Char('.');
    const QString groupText = locale.groupSeparator();
    QChar group = groupText.isEmpty() ? QLatin1Char(' ') : groupText.at(0);
    if (group == decimal)
        group = decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return NumberText(decimal, group);
}

// The tape box shows CR LF as one line break; a CR on its own takes one blank, so every shown
// position but those after a CR LF matches its tape position one for one.
QString shownTapeText(const QString& tape)
{
    QString shown = tape;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return shown;
}

int shownPosition(const QString& tape, int tapeIndex)
{
    const int end = std::clamp(tapeIndex, 0, int(tape.size()));
    int pairs = 0;
    for (int i = 0; i + 1 < end; ++i) {
        if (tape.at(i) == QLatin1Char('\r') && tape.at(i + 1) == QLatin1Char('\n'))
            ++pairs;
    }
    return end - pairs;
}

QString keyCaption(const QString& name)
{
    if (name.startsWith(QLatin1String("chkNum(")))
        return name.mid(7, 1);
    static const QHash<QString, QString> captions = {
        {QStringLiteral("chkBack"), QStringLiteral("<")},
        {QStringLiteral("chkCE"), QStringLiteral("CE")},
        {QStringLiteral("chkVirgula"), QStringLiteral(",")},
        {QStringLiteral("chkIgual"), QStringLiteral("=")},
        {QStringLiteral("chkPercent"), QStringLiteral("%")},
        {QStringLiteral("chkNeg"), QStringLiteral("+/-")},
        {QStringLiteral("chkMais"), QStringLiteral("+")},
        {QStringLiteral("chkMenos"), QStringLiteral("-")},
        {QStringLiteral("chkVezes"), QStringLiteral("x")},
        {QStringLiteral("chkDividir"), QStringLiteral("/")},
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

const QStringList& operatorKeys()
{
    static const QStringList keys = {QStringLiteral("chkDividir"), QStringLiteral("chkVezes"),
                                     QStringLiteral("chkMenos"), QStringLiteral("chkMais")};
    return keys;
}

// Menu items whose work comes with later parts of the program: shown and captioned, but not
// offered until they do something.
const QStringList& itemsNotYetOffered()
{
    static const QStringList names = {
        QStringLiteral("mnuOutra"),       QStringLiteral("mnuWindows"),     QStringLiteral("mnuData"),
        QStringLiteral("mnuJuro"),        QStringLiteral("mnuRegra"),       QStringLiteral("mnuConverte"),
        QStringLiteral("mnuCheque"),      QStringLiteral("mnuPromissoria"), QStringLiteral("mnuSemSom"),
        QStringLiteral("mnuBeep"),        QStringLiteral("mnuSom"),
        QStringLiteral("mnuAjuda"),       QStringLiteral("mnuCalc"),        QStringLiteral("mnuEmail"),
        QStringLiteral("mnuOpiniao"),
    };
    return names;
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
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
    : QMainWindow(parent), m_services(services), m_options(services.settings),
      m_numbers(programNumbers(services.values))
{
    setObjectName(QStringLiteral("frmCalcula"));
    m_model =
        std::make_unique<CalculatorModel>(services.values, services.messages, m_numbers, services.clipboard,
                                          services.boxes, services.clock, &services.settings);
    m_model->setWindowVisible(false);
    AppendFile* backup = services.backupFile;
    if (!backup) {
        m_ownBackupFile = std::make_unique<LocalAppendFile>(CalculatorModel::backupFilePath(services.values));
        backup = m_ownBackupFile.get();
    }
    m_model->setBackupFile(backup);
    m_words = std::make_unique<AmountInWords>(services.values, m_numbers, services.boxes);
    m_grouping = std::make_unique<TapeGrouping>(services.messages, m_numbers, services.boxes);
    m_monitor = std::make_unique<ClipboardMonitor>(*m_model, services.clipboard, services.boxes, services.messages,
                                                   services.clock);
    m_output = std::make_unique<TapeOutput>(TapeOutput::Services{services.values, services.settings, services.messages,
                                                                 services.boxes, services.dialogs, services.urlOpener,
                                                                 services.printer, services.ports, services.files});

    buildControls();
    // The menus live on a bar of their own that is never shown; the window shows their titles
    // on lines that wrap, so a narrow window still offers every menu at a glance.
    auto* menuSource = new QMenuBar(this);
    menuSource->setNativeMenuBar(false);
    menuSource->hide();
    m_menus = new MainMenus(menuSource);
    auto* menuLines = new WrappingMenuBar(this);
    menuLines->setObjectName(QStringLiteral("menuLines"));
    setMenuWidget(menuLines);
    menuLines->setMenus(menuSource->actions());
    connectMenus();
    connectModel();
    setMenuEnabledStates();
    m_model->setBackupEnabled(m_menus->isChecked(QStringLiteral("mnuBackup")));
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
    m_tape->setObjectName(QStringLiteral("txtFita"));
    m_tape->setReadOnly(true);
    m_tape->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_tape->setFocusPolicy(Qt::ClickFocus);
    m_tape->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tape->setUndoRedoEnabled(false);
    m_tape->setContextMenuPolicy(Qt::NoContextMenu);
    QFont tapeFont(QStringLiteral("Courier New"));
    tapeFont.setStyleHint(QFont::Monospace);
    tapeFont.setPointSizeF(9);
    tapeFont.setBold(true);
    m_tape->setFont(tapeFont);
    {
        QPalette palette = m_tape->palette();
        palette.setColor(QPalette::Text, kBlue);
        palette.setColor(QPalette::Base, kWhite);
        m_tape->setPalette(palette);
    }
    m_tape->installEventFilter(this);
    m_tape->viewport()->installEventFilter(this);

    const char* visorFonts[3] = {"Verdana", "Arial", "Verdana"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(m_client);
        label->setObjectName(QStringLiteral("lblVisor(%1)").arg(i));
        QFont font{QString::fromLatin1(visorFonts[i])};
        font.setPointSizeF(i == 1 ? 8.25 : 9.75);
        font.setBold(i != 1);
        label->setFont(font);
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
    m_entry->setObjectName(QStringLiteral("txtEntrada"));
    m_entry->setContextMenuPolicy(Qt::NoContextMenu);
    m_entry->installEventFilter(this);
    placeEntryBox();

    m_keypad = new QGroupBox(m_client);
    m_keypad->setObjectName(QStringLiteral("fraTeclado"));
    QFont frameFont(QStringLiteral("Tahoma"));
    frameFont.setPointSizeF(8.25);
    m_keypad->setFont(frameFont);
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
        key->setFontName(QStringLiteral("Tahoma"));
        // Keys never take the focus: it stays in the entry box, where typing goes.
        key->setFocusPolicy(Qt::NoFocus);
        if (name == QLatin1String("chkVirgula"))
            key->setCheckBoxBehaviour(true);
        if (isMemoryKey(name)) {
            connect(key, &XPButton::Click, this, [this, name] { keypadClick(name); });
        } else {
            connect(key, &XPButton::MouseUp, this,
                    [this, name](int button, int, float, float) { keypadMouseUp(name, button); });
            if (name == QLatin1String("chkVirgula"))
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
    connect(model, &CalculatorModel::tapeChanged, this, &frmCalcula::showTape);
    // The tape is the user's day of work: it goes to the disk shortly after each change, not
    // only when the window closes. The tape put back at load is already on the disk.
    connect(model, &CalculatorModel::tapeChanged, this, [this] {
        if (m_loaded && !m_loading)
            saveSoon();
    });
    connect(model, &CalculatorModel::tapeCleared, this, [this] {
        m_recordDate.reset();
        saveSoon();
    });
    connect(model, &CalculatorModel::memoryChanged, this, &frmCalcula::showMemory);
    connect(model, &CalculatorModel::timeModeChanged, this, [this](bool on) {
        m_menus->setChecked(QStringLiteral("mnuTempo"), on);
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
        m_menus->item(QStringLiteral("mnuUndo"))->setEnabled(undo);
        m_menus->item(QStringLiteral("mnuRedo"))->setEnabled(redo);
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
        for (const char* name : {"mnuImprimir(0)", "mnuImprimir(1)", "mnuImprimir(2)", "mnuMatricial"})
            m_menus->item(QString::fromLatin1(name))->setEnabled(!printing);
    });
    connect(model, &CalculatorModel::numLockKeepRequested, this, [this] {
        if (m_services.numLock)
            m_services.numLock->LigarNumLock(m_menus->isChecked(QStringLiteral("mnuNumLock")));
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
    m_menus->item(QStringLiteral("mnuUtil"))->setEnabled(m_services.tray != nullptr);
    m_menus->item(QStringLiteral("mnuUndo"))->setEnabled(m_model->undoEnabled());
    m_menus->item(QStringLiteral("mnuRedo"))->setEnabled(m_model->redoEnabled());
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
        {QStringLiteral("mnuEnter"), &frmCalcula::mnuEnter_Click},
        {QStringLiteral("mnuIgual"), &frmCalcula::mnuIgual_Click},
        {QStringLiteral("mnuVisivel"), &frmCalcula::mnuVisivel_Click},
        {QStringLiteral("mnuFicar"), &frmCalcula::mnuFicar_Click},
        {QStringLiteral("mnuNumLock"), &frmCalcula::mnuNumLock_Click},
        {QStringLiteral("mnuXP"), &frmCalcula::mnuXP_Click},
        {QStringLiteral("mnuBackup"), &frmCalcula::mnuBackup_Click},
        {QStringLiteral("mnuOcultar"), &frmCalcula::mnuOcultar_Click},
        {QStringLiteral("mnuGrande"), &frmCalcula::mnuGrande_Click},
        {QStringLiteral("mnuCopiar"), &frmCalcula::mnuCopiar_Click},
        {QStringLiteral("mnuExtenso"), &frmCalcula::mnuExtenso_Click},
        {QStringLiteral("mnuAgrupar"), &frmCalcula::mnuAgrupar_Click},
        {QStringLiteral("mnuUtil"), &frmCalcula::mnuUtil_Click},
        {QStringLiteral("mnuLimpar"), &frmCalcula::mnuLimpar_Click},
        {QStringLiteral("mnuTempo"), &frmCalcula::mnuTempo_Click},
        {QStringLiteral("mnuEditar"), &frmCalcula::mnuEditar_Click},
        {QStringLiteral("mnuLocalizar"), &frmCalcula::mnuLocalizar_Click},
        {QStringLiteral("mnuUndo"), &frmCalcula::mnuUndo_Click},
        {QStringLiteral("mnuRedo"), &frmCalcula::mnuRedo_Click},
        {QStringLiteral("mnuMonit"), &frmCalcula::mnuMonit_Click},
        {QStringLiteral("mnuSalvar"), &frmCalcula::mnuSalvar_Click},
        {QStringLiteral("mnuMostraBack"), &frmCalcula::mnuMostraBack_Click},
        {QStringLiteral("mnuMatricial"), &frmCalcula::mnuMatricial_Click},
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
    return TapeStateFile::pathFor(m_services.values);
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
    // seen, so the clipboard monitor will not add it.
    m_model->setUltimoClipboard(m_services.clipboard.text());

    m_keys.value(QStringLiteral("chkVirgula"))->setCaption(values.SepDecimal);
    placeEntryBox();

    if (const std::optional<int> format = m_options.formato())
        mnuNumeral_Click(*format);

    const QString scheme = m_options.cor();
    if (scheme == QLatin1String("1"))
        mnuCor1_Click();
    else if (scheme == QLatin1String("2"))
        mnuCor2_Click();
    else if (scheme == QLatin1String("3"))
        mnuCor3_Click();
    else if (scheme == QLatin1String("4"))
        mnuCor4_Click();

    if (values.Idioma >= 1 && values.Idioma <= 4)
        chooseLanguage(values.Idioma);

    if (firstWindow()) {
        const QSize screen = screenSize();
        const double screenWidth = CalculatorLayout::toTwips(screen.width());
        const double screenHeight = CalculatorLayout::toTwips(screen.height());
        double height = windowHeightTwips();
        if (const std::optional<int> stored = m_options.calcHeight())
            height = *stored;
        resize(width(), std::max(1, CalculatorLayout::toPixels(height)));
        height = windowHeightTwips();
        const double width = m_layout.windowWidth();

        double top = CalculatorLayout::toTwips(pos().y());
        if (const std::optional<int> stored = m_options.calcTop())
            top = *stored;
        if (top + height > screenHeight || top < 0)
            top = 0;
        double left = CalculatorLayout::toTwips(pos().x());
        if (!m_options.isStored("CalcLeft2"))
            left = screenWidth - 900 - width;
        else if (const std::optional<int> stored = m_options.calcLeft2())
            left = *stored;
        if (left + width > screenWidth || left < 0)
            left = 0;
        move(CalculatorLayout::toPixels(left), CalculatorLayout::toPixels(top));

        if (m_options.letrona().value_or(false))
            mnuGrande_Click();
        // Until the key sounds can play, the window stays soundless, as when no sound device
        // opens; the choice is kept for them.
        m_storedSound = m_options.sons();
        m_storedInstrument = m_options.instrumento();
        if (const std::optional<bool> stay = m_options.ficarSystray())
            m_menus->setChecked(QStringLiteral("mnuFicar"), *stay);
        if (m_options.oculte().value_or(false)) {
            m_keypad->hide();
            m_menus->setChecked(QStringLiteral("mnuOcultar"), true);
        }
    } else {
        setWindowTitle(QStringLiteral("Quorvela [Aux]"));
        for (const char* name : {"mnu1", "mnuConfig", "mnu9"}) {
            QMenu* menu = m_menus->menu(QString::fromLatin1(name));
            menu->setEnabled(false);
            menu->menuAction()->setEnabled(false);
        }
    }

    // A display font the desktop lacks falls back to one it is likelier to have.
    if (QFontInfo(m_visor[0]->font()).family().toUpper() != QLatin1String("VERDANA")) {
        for (int i : {0, 2}) {
            QFont font = m_visor[i]->font();
            font.setFamily(QStringLiteral("Tahoma"));
            m_visor[i]->setFont(font);
        }
    }

    if (m_options.calcEnter().value_or(false))
        mnuEnter_Click();
    else
        mnuIgual_Click();

    if (m_options.visivel().value_or(false))
        mnuVisivel_Click();

    if (const std::optional<bool> backup = m_options.backup())
        m_menus->setChecked(QStringLiteral("mnuBackup"), *backup);
    m_model->setBackupEnabled(m_menus->isChecked(QStringLiteral("mnuBackup")));
    if (const std::optional<bool> numLock = m_options.numLock2())
        m_menus->setChecked(QStringLiteral("mnuNumLock"), *numLock);
    m_model->setNumLockOption(m_menus->isChecked(QStringLiteral("mnuNumLock")));
    if (const std::optional<bool> monitor = m_options.monitor())
        m_menus->setChecked(QStringLiteral("mnuMonit"), *monitor);
    m_monitor->setEnabled(m_menus->isChecked(QStringLiteral("mnuMonit")));
    if (const std::optional<bool> xp = m_options.menuXP())
        m_menus->setChecked(QStringLiteral("mnuXP"), *xp);

    loadTapeState();
    m_todayText = m_services.clock.today().toString(qtDateFormat(values.FormatoData));
    m_loading = false;
}

void frmCalcula::loadTapeState()
{
    const TapeStateFile::ReadResult loaded = TapeStateFile::read(statePath(), m_numbers);
    // A bad record has been put aside by now and counts as no record at all.
    const TapeState state = loaded.status == TapeStateFile::Status::Ok ? loaded.state : TapeState{};

    // The tape comes back on any day: on a new day it is cleared (and backed up) from here.
    m_model->restoreTape(state.tape);

    const QDate saved = QDate::fromString(state.date, qtDateFormat(m_services.values.FormatoData));
    if (!saved.isValid() || saved != m_services.clock.today()) {
        m_recordDate = state.date;
        mnuLimpar_Click();
        return;
    }
    m_model->restoreCalculation(state);
    showEntry();
}

// ---- Activation -------------------------------------------------------------------------------------

void frmCalcula::Form_Activate()
{
    if (!m_loaded || m_unloaded)
        return;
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
        m_services.numLock->LigarNumLock(m_menus->isChecked(QStringLiteral("mnuNumLock")));

    const QString text = m_services.clipboard.text();
    if (!m_numbers.isNumeric(text))
        m_model->setUltimoClipboard(text);
    // A second main window leaves the clipboard to the first.
    if (firstWindow())
        m_monitor->start();
}

void frmCalcula::Form_Deactivate()
{
    if (!m_loaded || m_unloaded)
        return;
    // The tray window has no window of its own here, so the monitor always stops.
    m_monitor->stop();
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
    return writeTapeState(m_model->tapeState(), OnFailure::Tell);
}

bool frmCalcula::saveStateQuietly()
{
    if (!m_loaded || m_unloaded)
        return true;
    // Nothing on the screen changes now: the record is the one a save while working writes.
    return writeTapeState(m_model->tapeStateWhileWorking(), OnFailure::Quiet);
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
                writeTapeState(m_model->tapeStateWhileWorking(), OnFailure::TellOnce);
        });
    }
    // Not restarted by later changes: steady typing still reaches the disk every second.
    if (!m_saveTimer->isActive())
        m_saveTimer->start();
}

bool frmCalcula::writeTapeState(const TapeState& current, OnFailure onFailure)
{
    TapeState state = current;
    // The quiet save runs while the process is already ending, when Qt's calendars may be gone:
    // it takes the date text of the last save instead of formatting one.
    if (onFailure != OnFailure::Quiet || m_todayText.isEmpty())
        m_todayText = m_services.clock.today().toString(qtDateFormat(m_services.values.FormatoData));
    state.date = m_recordDate ? *m_recordDate : m_todayText;
    const QString path = statePath();
    QString error;
    FileSystem& disk = m_services.files ? *m_services.files : FileSystem::local();
    if (TapeStateFile::write(path, state, &error, disk)) {
        m_saveFailureShown = false;
        return true;
    }
    // Also for whoever reads the session's log: the box may never be seen (a logout).
    qWarning("%s: %s", qPrintable(QDir::toNativeSeparators(path)), qPrintable(error));
    // A save while working that keeps failing says so once, not at every line.
    if (onFailure == OnFailure::Quiet || (onFailure == OnFailure::TellOnce && m_saveFailureShown))
        return false;
    m_saveFailureShown = true;
    const QString text =
        m_services.messages.TextoRecurso(kStateNotSavedGroup, QDir::toNativeSeparators(path), error);
    m_services.boxes.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return false;
}

void frmCalcula::Form_Unload()
{
    if (!m_loaded || m_unloading)
        return;
    m_unloading = true;
    AppValues& values = m_services.values;

    if (m_saveTimer)
        m_saveTimer->stop();
    if (m_menus->isChecked(QStringLiteral("mnuTempo")))
        mnuTempo_Click();
    writeTapeState(m_model->tapeState(), OnFailure::Tell);
    m_monitor->stop();

    if (!firstWindow()) {
        hide();
        m_unloaded = true;
        emit unloaded();
        if (m_services.tray)
            m_services.tray->mnuSair_Click();
        return;
    }

    m_options.saveFlag("CalcEnter", m_menus->isChecked(QStringLiteral("mnuEnter")));
    m_options.saveFlag("Oculte", m_menus->isChecked(QStringLiteral("mnuOcultar")));
    m_options.saveFlag("Backup", m_menus->isChecked(QStringLiteral("mnuBackup")));
    m_options.save("Idiomas2", QString::number(values.Idioma));
    if (!(windowState() & Qt::WindowMinimized)) {
        m_options.saveNumber("CalcHeight", int(windowHeightTwips()));
        m_options.saveNumber("CalcTop", int(CalculatorLayout::toTwips(pos().y())));
        m_options.saveNumber("CalcLeft2", int(CalculatorLayout::toTwips(pos().x())));
        m_options.saveFlag("Letrona", m_menus->isChecked(QStringLiteral("mnuGrande")));
    }
    m_services.settings.sync();
    hide();
    if (m_menus->isChecked(QStringLiteral("mnuGrande")))
        AjustarTamanho(false);

    m_unloaded = true;
    emit unloaded();
    if (m_menus->isChecked(QStringLiteral("mnuFicar"))) {
        if (m_services.registry) {
            m_services.registry->GravarRegistro(
                values.ChaveReg + QStringLiteral("\\Run"), QStringLiteral("Quorvex"),
                values.CaminhoApp + values.NomeExe + QStringLiteral(" systray"), RawRegistry::kCurrentUser,
                RawRegistry::kString);
            if (!m_services.registry->lastError().isEmpty()) {
                m_services.boxes.show(m_services.messages.TextoRecurso(kAutostartNotSavedGroup,
                                                                       m_services.registry->autostartPath(),
                                                                       m_services.registry->lastError()),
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
    if (target == KeyTarget::Tape && m_model->tapeEditMode()) {
        // Editing notes: the keys belong to the tape box, not to the calculator.
        if (const std::optional<int> keyAscii = KeyEventSplit::keyAscii(*event)) {
            if (*keyAscii != 27)
                typeInTape(*keyAscii);
            return true;
        }
        // The box moves its caret, selects and copies by itself; the text is the model's, so
        // Delete goes there. Cutting and pasting stay out: their keys belong to the menus.
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            deleteInTape();
            return true;
        }
        return event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut) ||
               event->matches(QKeySequence::Paste);
    }
    const int code = KeyEventSplit::keyCode(*event);
    const int shift = KeyEventSplit::shiftState(event->modifiers());

    // The window sees every key first.
    m_model->Form_KeyDown(code, shift);
    if (m_unloaded)
        return true;

    // The entry box's own key down: the navigation keys move on to the tape.
    if (target == KeyTarget::Entry && code >= 35 && code <= 40) {
        m_tape->setFocus();
        showEntry();
        return true;
    }

    const std::optional<int> keyAscii = KeyEventSplit::keyAscii(*event);
    if (!keyAscii) {
        showEntry();
        // The tape box keeps its own navigation and copying.
        return target == KeyTarget::Entry;
    }
    if (target == KeyTarget::Tape) {
        // The window's key press first, then the tape box's, which hands the key to the entry.
        int key = *keyAscii;
        m_model->Form_KeyPress(key);
        if (key != 0)
            m_model->txtFita_KeyPress(key);
    } else {
        m_model->typeKey(*keyAscii);
    }
    showEntry();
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
    CalculatorModel& model = *m_model;
    if (name.startsWith(QLatin1String("chkNum(")))
        model.chkNum_MouseUp(name.mid(7, 1).toInt(), button);
    else if (name == QLatin1String("chkVirgula"))
        model.chkVirgula_MouseUp(button);
    else if (name == QLatin1String("chkNeg"))
        model.chkNeg_MouseUp(button);
    else if (name == QLatin1String("chkBack"))
        model.chkBack_MouseUp(button);
    else if (name == QLatin1String("chkCE"))
        model.chkCE_MouseUp(button);
    else if (name == QLatin1String("chkDividir"))
        model.chkDividir_MouseUp(button);
    else if (name == QLatin1String("chkVezes"))
        model.chkVezes_MouseUp(button);
    else if (name == QLatin1String("chkMenos"))
        model.chkMenos_MouseUp(button);
    else if (name == QLatin1String("chkPercent"))
        model.chkPercent_MouseUp(button);
    else if (name == QLatin1String("chkMais"))
        model.chkMais_MouseUp(button);
    else if (name == QLatin1String("chkIgual"))
        model.chkIgual_MouseUp(button);
    showEntry();
}

void frmCalcula::keypadClick(const QString& name)
{
    if (!m_loaded || m_unloaded)
        return;
    if (name == QLatin1String("MC"))
        m_model->MC_Click();
    else if (name == QLatin1String("MR"))
        m_model->MR_Click();
    else if (name == QLatin1String("Mmais"))
        m_model->Mmais_Click();
    else if (name == QLatin1String("Mmenos"))
        m_model->Mmenos_Click();
    else if (name == QLatin1String("chkVirgula"))
        // The button toggles itself on a click, as a two-state button does; the calculator has
        // already toggled the mark it keeps, and that one is the one shown.
        m_keys.value(name)->setValue(m_model->keyValue(name));
    showEntry();
}

void frmCalcula::fraTeclado_Click()
{
    QApplication::beep();
}

void frmCalcula::fraTeclado_DblClick()
{
    if (m_menus->isChecked(QStringLiteral("mnuCor1")))
        mnuCor2_Click();
    else if (m_menus->isChecked(QStringLiteral("mnuCor2")))
        mnuCor4_Click();
    else if (m_menus->isChecked(QStringLiteral("mnuCor4")))
        mnuCor3_Click();
    else
        mnuCor1_Click();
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

void frmCalcula::Form_KeyPress(int& keyAscii)
{
    m_model->Form_KeyPress(keyAscii);
    showEntry();
}

void frmCalcula::LimpaTudo()
{
    m_model->LimpaTudo();
    showEntry();
}

void frmCalcula::SelecionarEntrada()
{
    m_model->SelecionarEntrada();
    showEntry();
}

void frmCalcula::mnuLimpar_Click()
{
    m_model->mnuLimpar_Click();
    showEntry();
}

void frmCalcula::mnuTempo_Click()
{
    m_model->mnuTempo_Click();
    showEntry();
}

QString frmCalcula::ConverterExtenso(double value, bool currency) const
{
    return m_words->ConverterExtenso(value, currency);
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

    const bool portuguese = values.Idioma == 1;
    for (const QString& name : MainMenus::portugueseOnlyItems())
        m_menus->item(name)->setVisible(portuguese);

    m_menus->applyCaptions(messages, m_numbers);
    m_keys.value(QStringLiteral("chkCE"))->setToolTip(messages.TextoRecurso(161));
    m_keys.value(QStringLiteral("chkNeg"))
        ->setToolTip(values.Idioma == 2 ? QStringLiteral(" Positive/Negative ")
                                        : QStringLiteral(" Positivo/Negativo "));
}

void frmCalcula::applyScheme(int scheme)
{
    struct Colours {
        std::optional<QColor> window, frame, tape, operators, labels;
    };
    Colours c;
    switch (scheme) {
    case 1:
        c = {buttonFace(), buttonFace(), QColor(255, 255, 255), QColor(255, 255, 255), QColor(192, 255, 255)};
        break;
    case 2:
        c = {std::nullopt, std::nullopt, QColor(255, 192, 128), std::nullopt, QColor(255, 224, 192)};
        break;
    case 3:
        c = {QColor(255, 255, 0), QColor(192, 255, 192), QColor(192, 255, 192), QColor(128, 255, 255),
             QColor(128, 255, 128)};
        break;
    case 4:
        c = {QColor(255, 192, 255), QColor(255, 128, 255), QColor(255, 255, 192), QColor(255, 192, 128),
             QColor(255, 255, 255)};
        break;
    default:
        return;
    }
    if (c.window)
        setBackground(m_client, QPalette::Window, *c.window);
    if (c.frame)
        setBackground(m_keypad, QPalette::Window, *c.frame);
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
    }
    for (int n = 1; n <= 4; ++n)
        m_menus->setChecked(QStringLiteral("mnuCor%1").arg(n), n == scheme);
    m_options.saveNumber("Cor", scheme);
}

void frmCalcula::mnuEnter_Click()
{
    if (m_menus->isChecked(QStringLiteral("mnuEnter")))
        return;
    m_menus->setChecked(QStringLiteral("mnuEnter"), true);
    m_menus->setChecked(QStringLiteral("mnuIgual"), false);
    m_options.saveFlag("CalcEnter", true);
    m_model->setEnterAdds(true);

    m_layout.shapePlusAsEnter(m_menus->isChecked(QStringLiteral("mnuGrande")));
    m_keys.value(QStringLiteral("chkMais"))->setCaption(QStringLiteral("EN TER"));
    applyLayout();

    // Told once per run, and only when the user chose it (not when the load restores it).
    if (!m_enterMessageShown) {
        m_enterMessageShown = true;
        if (isVisible())
            m_services.boxes.show(m_services.messages.TextoRecurso(14), MessageBoxes::Buttons::Ok,
                                  MessageBoxes::Icon::Information);
    }
}

void frmCalcula::mnuIgual_Click()
{
    if (m_menus->isChecked(QStringLiteral("mnuIgual")))
        return;
    m_menus->setChecked(QStringLiteral("mnuIgual"), true);
    m_menus->setChecked(QStringLiteral("mnuEnter"), false);
    m_model->setEnterAdds(false);
    m_layout.shapePlusAsPlus();
    m_keys.value(QStringLiteral("chkMais"))->setCaption(QStringLiteral("+"));
    applyLayout();
    m_options.saveFlag("CalcEnter", false);
}

void frmCalcula::mnuVisivel_Click()
{
    const bool onTop = !m_menus->isChecked(QStringLiteral("mnuVisivel"));
    m_menus->setChecked(QStringLiteral("mnuVisivel"), onTop);
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window's flags hides it.
    if (wasVisible)
        show();
    m_options.saveFlag("Visivel", onTop);
}

void frmCalcula::mnuFicar_Click()
{
    const AppValues& values = m_services.values;
    if (m_menus->isChecked(QStringLiteral("mnuFicar"))) {
        m_menus->setChecked(QStringLiteral("mnuFicar"), false);
        if (m_services.registry)
            m_services.registry->ApagarRegistro(values.ChaveReg + QStringLiteral("\\Run"),
                                                QStringLiteral("Quorvex"), RawRegistry::kCurrentUser);
        if (m_services.tray)
            m_services.tray->SysTray(4);
    } else {
        m_menus->setChecked(QStringLiteral("mnuFicar"), true);
        if (m_services.tray)
            m_services.tray->SysTray(3);
    }
    m_options.saveFlag("FicarSystray", m_menus->isChecked(QStringLiteral("mnuFicar")));
}

void frmCalcula::mnuNumLock_Click()
{
    const bool keepOn = !m_menus->isChecked(QStringLiteral("mnuNumLock"));
    m_menus->setChecked(QStringLiteral("mnuNumLock"), keepOn);
    m_options.saveFlag("NumLock2", keepOn);
    m_model->setNumLockOption(keepOn);
    if (m_services.numLock)
        m_services.numLock->LigarNumLock(keepOn);
}

void frmCalcula::mnuXP_Click()
{
    const bool xp = !m_menus->isChecked(QStringLiteral("mnuXP"));
    m_menus->setChecked(QStringLiteral("mnuXP"), xp);
    m_options.saveFlag("MenuXP", xp);
    m_services.boxes.show(m_services.messages.TextoRecurso(218), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Information);
}

void frmCalcula::mnuBackup_Click()
{
    // Only the mark changes; it is saved when the window closes.
    const bool on = !m_menus->isChecked(QStringLiteral("mnuBackup"));
    m_menus->setChecked(QStringLiteral("mnuBackup"), on);
    m_model->setBackupEnabled(on);
}

void frmCalcula::mnuOcultar_Click()
{
    const int frameHeight = CalculatorLayout::toPixels(m_layout.rect(QStringLiteral("fraTeclado")).height);
    if (m_menus->isChecked(QStringLiteral("mnuOcultar"))) {
        m_keypad->show();
        resize(width(), height() + frameHeight);
        m_menus->setChecked(QStringLiteral("mnuOcultar"), false);
    } else {
        m_keypad->hide();
        resize(width(), std::max(1, height() - frameHeight));
        m_menus->setChecked(QStringLiteral("mnuOcultar"), true);
    }
    Form_Resize();
}

void frmCalcula::mnuGrande_Click()
{
    const bool large = !m_menus->isChecked(QStringLiteral("mnuGrande"));
    // The mark changes first, so the resizing below already sees the new mode.
    m_menus->setChecked(QStringLiteral("mnuGrande"), large);
    AjustarTamanho(large);
    if (isVisible())
        m_options.saveFlag("Letrona", large);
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
    int equals = 61;
    m_model->Form_KeyPress(equals);
    m_model->setKeyValue(QStringLiteral("chkIgual"), false);
    m_model->LimpaTudo();
    m_model->appendTapeBlock(*summary);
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
    const bool on = !m_menus->isChecked(QStringLiteral("mnuMonit"));
    m_monitor->mnuMonit_Click(on);
    m_menus->setChecked(QStringLiteral("mnuMonit"), on);
    m_options.saveFlag("Monitor", on);
}

void frmCalcula::mnuSalvar_Click()
{
    m_output->mnuSalvar_Click(m_model->tape(), this);
}

void frmCalcula::mnuMostraBack_Click()
{
    const QString path = m_services.backupFile ? m_services.backupFile->path() : m_ownBackupFile->path();
    if (m_output->mnuMostraBack_Click(path))
        setWindowState(windowState() | Qt::WindowMinimized);
}

void frmCalcula::mnuImprimir_Click(int index)
{
    m_output->mnuImprimir_Click(index, m_model->tape());
}

void frmCalcula::mnuMatricial_Click()
{
    // The window keeps taking its events while a long tape goes out line by line.
    m_output->mnuMatricial_Click(m_model->tape(), windowTitle(), [] { QCoreApplication::processEvents(); });
}

void frmCalcula::mnuUtil_Click()
{
    if (m_services.tray)
        m_services.tray->AbrirUtil();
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

    m_tape->setGeometry(CalculatorLayout::toPixels(m_layout.rect(QStringLiteral("txtFita"))));
    QFont tapeFont = m_tape->font();
    tapeFont.setPointSizeF(m_layout.fontSize(QStringLiteral("txtFita")));
    m_tape->setFont(tapeFont);
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("lblVisor(%1)").arg(i);
        m_visor[i]->setGeometry(CalculatorLayout::toPixels(m_layout.rect(name)));
        QFont font = m_visor[i]->font();
        font.setPointSizeF(m_layout.fontSize(name));
        m_visor[i]->setFont(font);
    }
    m_keypad->setGeometry(CalculatorLayout::toPixels(m_layout.rect(QStringLiteral("fraTeclado"))));
    QFont frameFont = m_keypad->font();
    frameFont.setPointSizeF(m_layout.fontSize(QStringLiteral("fraTeclado")));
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
    if (m_activation.mainWindowShown(QGuiApplication::focusWindow()) == ActivationTracker::Change::Activate)
        Form_Activate();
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
    const QString shown = shownTapeText(tape);
    if (!m_shownTape.isEmpty() && shown.startsWith(m_shownTape)) {
        // Lines are added far more often than anything else: add only them.
        QTextCursor end(m_tape->document());
        end.movePosition(QTextCursor::End);
        end.insertText(shown.mid(m_shownTape.size()));
    } else {
        m_tape->setPlainText(shown);
    }
    m_shownTape = shown;
}

void frmCalcula::showDisplay(int index, const QString& text)
{
    QLabel* label = m_visor[index];
    label->setText(text);
    if (index == 1)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text.contains(QLatin1Char('-')) ? kRed : kBlue);
    label->setPalette(palette);
}

void frmCalcula::showEntry()
{
    const EntryBox& entry = m_model->entryBox();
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
    QPalette palette = m_keypad->palette();
    palette.setColor(QPalette::WindowText, red ? kRed : kBlue);
    m_keypad->setPalette(palette);
}

void frmCalcula::txtEntrada_GotFocus()
{
    putTapeCaret(int(m_model->tape().size()) - 2);
}

int frmCalcula::tapeIndexAt(int shownPos) const
{
    const QString& tape = m_model->tape();
    int shown = 0;
    int index = 0;
    while (index < tape.size() && shown < shownPos) {
        if (tape.at(index) == QLatin1Char('\r') && index + 1 < tape.size() &&
            tape.at(index + 1) == QLatin1Char('\n'))
            ++index;
        ++index;
        ++shown;
    }
    return index;
}

int frmCalcula::tapeCaret() const
{
    return tapeIndexAt(m_tape->textCursor().selectionStart());
}

void frmCalcula::selectInTape(int start, int length)
{
    const QString& tape = m_model->tape();
    QTextCursor cursor = m_tape->textCursor();
    const int last = m_tape->document()->characterCount() - 1;
    cursor.setPosition(std::min(shownPosition(tape, start), last));
    cursor.setPosition(std::min(shownPosition(tape, start + length), last), QTextCursor::KeepAnchor);
    m_tape->setTextCursor(cursor);
    m_tape->ensureCursorVisible();
}

void frmCalcula::showTapeEditMode(bool editing)
{
    m_menus->setChecked(QStringLiteral("mnuEditar"), editing);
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
    QTextCursor cursor = m_tape->textCursor();
    cursor.setPosition(
        std::min(shownPosition(m_model->tape(), tapeIndex), m_tape->document()->characterCount() - 1));
    m_tape->setTextCursor(cursor);
    m_tape->ensureCursorVisible();
}

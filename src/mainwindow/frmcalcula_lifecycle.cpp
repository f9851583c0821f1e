// The window's life: its load (options, language, place, the tape state file), activation,
// showing, the saves while working and its unload.
#include "mainwindow/frmcalcula.h"

#include "controls/xpbutton.h"
#include "core/calculatormodel.h"
#include "core/clipboardmonitor.h"
#include "core/keynames.h"
#include "core/keysounds.h"
#include "core/tapesession.h"
#include "mainwindow/closingoptions.h"
#include "mainwindow/colourschemes.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainwindowfonts.h"
#include "mainwindow/mainwindownames.h"
#include "mainwindow/tapeoutput.h"
#include "mainwindow/trayhost.h"
#include "mainwindow/windowplacement.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/failurereasons.h"
#include "platform/fontkind.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numlockkeeper.h"
#include "platform/options.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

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

        // Large letters widen the still hidden window without moving it: it is placed at the
        // width it opens with, or a first start in large letters would open past the right edge.
        if (m_options.flag(Options::Key::Letrona))
            mnuGrande_Click();
        const double width = m_layout.windowWidth();
        const WindowPlacement::Stored stored{m_options.number(Options::Key::CalcTop),
                                             m_options.number(Options::Key::CalcLeft2),
                                             m_options.isStored(Options::Key::CalcLeft2)};
        const WindowPlacement::Place place = WindowPlacement::place(
            stored, CalculatorLayout::toTwips(pos().x()), CalculatorLayout::toTwips(pos().y()), width, height,
            screenWidth, screenHeight);
        move(CalculatorLayout::toPixels(place.left), CalculatorLayout::toPixels(place.top));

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

void frmCalcula::loadTapeState()
{
    m_session->startDay();
    showEntry();
    QTimer::singleShot(0, this, [this] {
        if (!m_unloaded)
            m_session->tellKeptAside();
    });
}

void frmCalcula::takeClipboardAsSeen()
{
    if (!m_clipboardSeenPending)
        return;
    m_clipboardSeenPending = false;
    m_model->setUltimoClipboard(m_services.clipboard.text());
}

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
    // A print to a port stops where it stands, also in a wait for a printer that takes nothing:
    // the run may end, or the window be replaced, only once the print has returned.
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
        shape = ClosingOptions::Shape{int(CalculatorLayout::toTwips(pos().x())),
                                      int(CalculatorLayout::toTwips(pos().y())), int(windowHeightTwips()),
                                      m_large};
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
        // Unreadable settings leave the option at its default, whatever the user chose: the
        // start with the desktop stays as the user left it.
        if (m_services.registry && !m_services.settings.unreadableAtStart()) {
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

// The window's keys: the keyboard's key events for the entry and the tape, the keypad's
// buttons and the displays' clicks, and the calls other code makes on its keys.
#include "mainwindow/frmcalcula.h"

#include "controls/xpbutton.h"
#include "core/calculatormodel.h"
#include "core/keynames.h"
#include "core/keysounds.h"
#include "mainwindow/colourschemes.h"
#include "mainwindow/keyeventsplit.h"
#include "mainwindow/keyrouting.h"
#include "mainwindow/mainmenus.h"
#include "platform/beeper.h"
#include "platform/options.h"

#include <QCursor>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

// Keys that reach the window itself, not one of its boxes, are taken as typed in the entry box.
void frmCalcula::keyPressEvent(QKeyEvent* event)
{
    handleKeyPress(event, KeyTarget::Entry);
}

void frmCalcula::keyReleaseEvent(QKeyEvent* event)
{
    handleKeyRelease(event);
}

// True means the key is taken and, from eventFilter, kept from the box; false lets the box's own
// editing have it. Before load and after unload every key is swallowed.
bool frmCalcula::handleKeyPress(QKeyEvent* event, KeyTarget target)
{
    if (!m_loaded || m_unloaded)
        return true;
    // Going to the tape box's start or selecting all of it means the whole tape, not only the
    // end of a long one that the box holds.
    if (target == KeyTarget::Tape &&
        (event->matches(QKeySequence::MoveToStartOfDocument) ||
         event->matches(QKeySequence::SelectStartOfDocument) || event->matches(QKeySequence::SelectAll)))
        showEarlierTape(0);
    // While the tape is edited as a note, keys go to the note's editing only: the calculator's key
    // down never runs for them.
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
            // Caret moves and the like are left to the tape box itself.
            return false;
        }
        return false;
    }
    const int code = KeyEventSplit::keyCode(*event);
    const int shift = KeyEventSplit::shiftState(event->modifiers());

    // The window sees every key first.
    m_model->Form_KeyDown(code, shift);
    // A key down can end in the window's unload; nothing after it may then touch the model or the
    // widgets.
    if (m_unloaded)
        return true;

    const std::optional<int> keyAscii = KeyEventSplit::keyAscii(*event);
    const KeyRouting::Box box = target == KeyTarget::Entry ? KeyRouting::Box::Entry : KeyRouting::Box::Tape;
    // Each route decides both who handles the key and whether the box sees it; every route but
    // TapeOwn swallows it.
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
    // The window's key press sees the character first; when it does not consume it, the character
    // its outcome hands back goes to the tape's handler, and the entry of whichever answered is
    // shown.
    case KeyRouting::Route::TapeThenEntry: {
        const KeyOutcome outcome = m_model->Form_KeyPress(*keyAscii);
        showEntry(outcome.wasConsumed() ? outcome.entry()
                                        : m_model->txtFita_KeyPress(outcome.character()).entry());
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
            // A release is kept from the entry box but passed on to the tape box.
            return watched == m_entry;
        // The entry gaining focus runs its own handler; the tape gaining focus outside note
        // editing runs SelecionarEntrada.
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
        // Focus changes and other events still reach the boxes.
        return false;
    }
    // Key events aimed at the client area itself are swallowed here.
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
    // On the keypad frame a release beeps and a double click moves to the next colour scheme;
    // other events are left to the frame.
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
    // The double click on the middle display is checked before the release loop; a release on it
    // reaches lblVisor_Click(1), which does nothing.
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

void frmCalcula::keypadMouseUp(const QString& name, int button)
{
    if (!m_loaded || m_unloaded)
        return;
    using Handler = void (CalculatorModel::*)(int);
    // Built once on first use; maps each operator key's name to its model handler, which takes the
    // mouse button.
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
    // Digit keys are named "chkNum(d)": the one character at index 7 is the digit, so "chkNum(7)"
    // passes 7. A name in neither form calls nothing, but the entry is still redrawn.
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
    // Only the four memory keys and the comma act on a click; other names just redraw the entry.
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
    // The next scheme follows from the one stored in the options, not from what is shown.
    applyScheme(ColourSchemes::next(m_options.text(Options::Key::Cor)));
}

void frmCalcula::lblVisor_Click(int index)
{
    // Displays 0 and 2 pop up the mnuForm menu at the mouse; display 1 opens nothing on a single
    // click.
    if (index == 0 || index == 2)
        m_menus->menu(QStringLiteral("mnuForm"))->popup(QCursor::pos());
}

void frmCalcula::setKeyValue(const QString& keyName, bool pressed)
{
    // A key name with no button is ignored, here and in setKeyEnabled.
    if (XPButton* key = m_keys.value(keyName))
        key->setValue(pressed);
}

void frmCalcula::setKeyEnabled(const QString& keyName, bool enabled)
{
    if (XPButton* key = m_keys.value(keyName))
        key->setEnabled(enabled);
}

// The window's Options menu and its check marks: the keypad, large letters, the tray, NumLock,
// the menus' look, the clipboard monitor, staying on top, the number form, the colour schemes,
// the key sounds, the language and the Enter key.
#include "mainwindow/frmcalcula.h"

#include "colors/olecolor.h"
#include "controls/xpbutton.h"
#include "core/calculatormodel.h"
#include "core/clipboardmonitor.h"
#include "core/keynames.h"
#include "core/keysounds.h"
#include "mainwindow/colourschemes.h"
#include "mainwindow/frmcalcula_shared.h"
#include "mainwindow/mainmenuicons.h"
#include "mainwindow/mainmenus.h"
#include "mainwindow/mainwindownames.h"
#include "mainwindow/trayhost.h"
#include "mainwindow/wrappingmenubar.h"
#include "platform/appvalues.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numlockkeeper.h"
#include "platform/options.h"
#include "platform/rawregistry.h"
#include "platform/uilanguage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

#include <algorithm>

using namespace FrmCalculaShared;

namespace
{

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
    static const QStringList keys = {KeyNames::kDividir, KeyNames::kVezes, KeyNames::kMenos, KeyNames::kMais};
    return keys;
}

} // namespace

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
            m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kEnterKeyChosen),
                                  MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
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
    m_services.boxes.show(m_services.messages.TextoRecurso(MainWindowNames::kMenuLookNextStart),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Information);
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

void frmCalcula::mnuMonit_Click()
{
    const bool on = !m_options.flag(Options::Key::Monitor);
    m_monitor->mnuMonit_Click(on);
    m_options.setFlag(Options::Key::Monitor, on);
}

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

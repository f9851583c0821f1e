/*
 * Plays key sounds through a MIDI output. The menu handlers open or close the output, send the
 * program and store the choice, while keyDown and keyUp send notes for the current mode. m_choices
 * counts choices, so the background open started by restore applies only when no choice came in
 * between. m_ultimaTecla holds the step last started so that keyUp and silenceNote can end it.
 */
#include "core/keysounds.h"

#include "core/coremessages.h"
#include "platform/failurereasons.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/midimessages.h"
#include "platform/midiout.h"
#include "platform/options.h"

#include <QHash>

#include <cmath>

namespace
{

const QString kSonsNone = QStringLiteral("1");
const QString kSonsBeep = QStringLiteral("2");
const QString kSonsMusical = QStringLiteral("3");

// The white keys of the C major scale over five octaves, by the keys' codes: the bottom row
// from Z, the middle row from A, the top row from Q, then the digits, with the numeric pad,
// Enter and the minus key in between.
const QHash<int, int>& keySteps()
{
    static const QHash<int, int> steps = {
        {90, 0},   {88, 2},  {67, 4},   {86, 5},   {66, 7},   {78, 9},   {77, 11},  {65, 12},
        {83, 14},  {68, 16}, {13, 16},  {70, 17},  {71, 19},  {111, 19}, {72, 21},  {74, 23},
        {106, 23}, {75, 24}, {76, 26},  {109, 26}, {199, 28}, {186, 28}, {81, 29},  {107, 29},
        {87, 31},  {69, 33}, {110, 33}, {82, 35},  {96, 35},  {84, 36},  {97, 36},  {89, 38},
        {98, 38},  {85, 40}, {99, 40},  {73, 41},  {100, 41}, {79, 43},  {101, 43}, {80, 45},
        {102, 45}, {49, 47}, {103, 47}, {50, 48},  {104, 48}, {51, 50},  {105, 50}, {52, 52},
        {53, 53},  {54, 55}, {55, 57},  {56, 59},  {57, 60},  {48, 62},  {45, 64},  {189, 64},
    };
    return steps;
}

// A comma or a point both serve as decimal separator, so "12,5" and "12.5" both read 12.5; an
// infinite value counts as no number.
std::optional<double> numberIn(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

KeySounds::KeySounds(MidiOut& midi, MessageBoxes& boxes, const MessageTable& messages, Options& options,
                     QObject* parent)
    : QObject(parent), m_midi(midi), m_boxes(boxes), m_messages(messages), m_options(options)
{
}

std::optional<int> KeySounds::stepOf(int keyCode)
{
    const auto it = keySteps().constFind(keyCode);
    if (it == keySteps().constEnd())
        return std::nullopt;
    return *it;
}

bool KeySounds::isInstrument(const QString& text)
{
    const std::optional<double> value = numberIn(text);
    // The range is checked on the double, so 12.7 is accepted and programOf sends 12.
    return value && *value >= 0 && *value <= 127;
}

int KeySounds::programOf(const QString& text)
{
    if (!isInstrument(text))
        return 0;
    return int(*numberIn(text));
}

void KeySounds::setMode(Mode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}

void KeySounds::send(quint32 message)
{
    // A single message that fails changes nothing: a key never fails because of its sound.
    m_midi.shortMessage(message);
}

void KeySounds::restore()
{
    const QString sons = m_options.text(Options::Key::Sons);
    // Stored values are compared as text; anything but these three leaves the mode as it is.
    if (sons == kSonsNone) {
        mnuSemSom_Click();
    } else if (sons == kSonsBeep) {
        mnuBeep_Click(false);
    } else if (sons == kSonsMusical) {
        // The count is captured now, and the callback compares it, so a menu choice made while the
        // output opens wins.
        const int choice = m_choices;
        m_openingInBackground = true;
        m_midi.openInBackground([this, choice](bool opened) {
            m_openingInBackground = false;
            if (choice != m_choices) {
                // The user chose meanwhile, and that choice stands; an output it did not
                // want open is closed again.
                if (opened && m_mode == Mode::None)
                    m_midi.close();
                return;
            }
            if (!opened)
                return;
            // With no choice in between, the stored instrument's program is sent before the mode
            // turns Musical, so the first key already plays it.
            send(MidiMessages::programChange(programOf(m_options.text(Options::Key::Instrumento))));
            setMode(Mode::Musical);
        });
    }
}

void KeySounds::mnuSemSom_Click()
{
    // Every menu choice raises the count, which voids any background open still pending.
    ++m_choices;
    // Only when a sound was on is the output closed and "1" stored; from None nothing is written.
    if (m_mode != Mode::None) {
        m_midi.close();
        m_options.setText(Options::Key::Sons, kSonsNone);
    }
    setMode(Mode::None);
}

void KeySounds::openFailed(bool windowVisible)
{
    if (windowVisible) {
        QString text = m_messages.TextoRecurso(CoreMessages::kMidiFailed);
        // When the output gives a reason, it is appended in the user's language after a blank
        // line.
        if (const QString reason = m_midi.failure(); !reason.isEmpty())
            text += QStringLiteral("\r\n\r\n") + FailureReasons::inLanguage(m_messages, reason);
        m_boxes.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    }
    // Both callers reach here only from None, so this just sets the mode and writes no option.
    mnuSemSom_Click();
}

void KeySounds::mnuBeep_Click(bool windowVisible)
{
    ++m_choices;
    // The output is opened only from None; switching from musical reuses it and only stops the
    // sounding note.
    if (m_mode == Mode::None) {
        if (!m_midi.open()) {
            openFailed(windowVisible);
            return;
        }
    } else if (windowVisible) {
        silenceNote();
    }
    // Program 0 is sent on each switch to beep, so a musical instrument does not carry over.
    send(MidiMessages::programChange(0));
    setMode(Mode::Beep);
    if (windowVisible)
        m_options.setText(Options::Key::Sons, kSonsBeep);
}

void KeySounds::mnuSom_Click(bool windowVisible)
{
    ++m_choices;
    if (m_mode != Mode::None && windowVisible)
        silenceNote();
    bool openedHere = false;
    if (m_mode == Mode::None) {
        if (!m_midi.open()) {
            openFailed(windowVisible);
            return;
        }
        // Marks an output this call opened: a cancelled question must close it here, since
        // mnuSemSom_Click sees the mode still None and would not.
        openedHere = true;
    }
    QString instrument = m_options.text(Options::Key::Instrumento);
    if (windowVisible) {
        // Asked until the answer is an instrument, or empty (Cancel too): no sound then.
        for (;;) {
            const QString answer =
                m_boxes.inputBox(m_messages.TextoRecurso(CoreMessages::kInstrumentPrompt),
                                 m_messages.TextoRecurso(CoreMessages::kInstrumentTitle), instrument);
            if (answer.isEmpty()) {
                if (openedHere)
                    m_midi.close();
                mnuSemSom_Click();
                return;
            }
            if (isInstrument(answer)) {
                instrument = answer;
                break;
            }
        }
    }
    // With the window hidden, the stored instrument is not asked for; programOf turns a bad one
    // into 0.
    send(MidiMessages::programChange(programOf(instrument)));
    if (windowVisible)
        m_options.setText(Options::Key::Instrumento, instrument);
    setMode(Mode::Musical);
    if (windowVisible)
        m_options.setText(Options::Key::Sons, kSonsMusical);
}

void KeySounds::close()
{
    ++m_choices;
    // A pending background open is closed too, and the raised count keeps its callback from
    // turning the sound back on.
    if (m_mode != Mode::None || m_openingInBackground)
        m_midi.close();
    m_openingInBackground = false;
    setMode(Mode::None);
}

void KeySounds::keyDown(int keyCode)
{
    // Beep mode plays step 63 for every key, repeats of a held key included.
    int step = kBeepStep;
    if (m_mode != Mode::Beep) {
        // A held key repeats its key down; its note sounds once.
        if (m_mode != Mode::Musical || keyCode == m_teclaAnterior)
            return;
        const std::optional<int> keyStep = stepOf(keyCode);
        if (!keyStep)
            return;
        step = *keyStep;
    }
    m_ultimaTecla = step;
    send(MidiMessages::noteOn(step));
    m_teclaAnterior = keyCode;
}

void KeySounds::keyUp(int keyCode)
{
    if (m_mode == Mode::Beep) {
        m_ultimaTecla = kBeepStep;
        send(MidiMessages::noteOff(kBeepStep));
        m_teclaAnterior = 0;
        return;
    }
    if (m_mode != Mode::Musical)
        return;
    // The last started note is ended first, then the released key's own note when it has one.
    send(MidiMessages::noteOff(m_ultimaTecla));
    if (const std::optional<int> step = stepOf(keyCode)) {
        m_ultimaTecla = *step;
        send(MidiMessages::noteOff(*step));
        // Only a key in the table clears the held key, letting that key sound again on its next
        // press.
        m_teclaAnterior = 0;
    }
}

void KeySounds::silenceNote()
{
    if (m_mode != Mode::None)
        send(MidiMessages::noteOff(m_ultimaTecla));
}

#include "shell/alarmbeep.h"

#include "platform/midimessages.h"
#include "platform/midiout.h"

#include <utility>

AlarmBeep::AlarmBeep(MidiOut& midi, Beeper& bell, int idleMs, QObject* parent)
    : QObject(parent), m_midi(midi), m_bell(bell)
{
    m_noteTimer.setSingleShot(true);
    m_noteTimer.setInterval(kNoteMs);
    connect(&m_noteTimer, &QTimer::timeout, this, &AlarmBeep::endNote);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(idleMs);
    connect(&m_idleTimer, &QTimer::timeout, this, &AlarmBeep::idle);
}

AlarmBeep::~AlarmBeep()
{
    if (m_state == State::Open || m_state == State::Opening)
        m_midi.close();
}

void AlarmBeep::beep()
{
    m_idleTimer.start();
    switch (m_state) {
    case State::Closed:
        m_state = State::Opening;
        m_pending = true;
        // The answer comes through the event loop; a closed output answers false.
        m_midi.openInBackground([this](bool ok) { opened(ok); });
        break;
    case State::Opening:
        m_pending = true;
        break;
    case State::Open:
        play();
        break;
    case State::Failed:
        m_bell.beep();
        break;
    }
}

void AlarmBeep::opened(bool ok)
{
    if (m_state != State::Opening)
        return;
    const bool pending = std::exchange(m_pending, false);
    if (!ok) {
        m_state = State::Failed;
        if (pending)
            m_bell.beep();
        return;
    }
    m_state = State::Open;
    m_midi.shortMessage(MidiMessages::programChange(kInstrument));
    // The beeps stopped while the sound font was loading: nothing is left to ring.
    if (!m_idleTimer.isActive()) {
        idle();
        return;
    }
    if (pending)
        play();
}

void AlarmBeep::play()
{
    // Beeps that come together (two alarms in one tick) sound as one.
    if (m_sounding)
        m_midi.shortMessage(MidiMessages::noteOff(kStep));
    m_midi.shortMessage(MidiMessages::noteOn(kStep));
    m_sounding = true;
    m_noteTimer.start();
}

void AlarmBeep::endNote()
{
    if (!m_sounding)
        return;
    m_sounding = false;
    m_midi.shortMessage(MidiMessages::noteOff(kStep));
}

void AlarmBeep::idle()
{
    switch (m_state) {
    case State::Open:
        endNote();
        m_noteTimer.stop();
        m_midi.close();
        m_state = State::Closed;
        break;
    case State::Failed:
        // The sound device may be back by the next alarm.
        m_state = State::Closed;
        break;
    case State::Opening: // closed once it has opened
    case State::Closed:
        break;
    }
}

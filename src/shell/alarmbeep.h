#pragma once

#include "platform/beeper.h"

#include <QObject>
#include <QTimer>

class MidiOut;

// The beep of a due alarm and of the shutdown's warning, played through the program's own
// synthesizer: a short high note of a square-wave lead per beep, so the tray's ticks sound like a
// digital alarm clock. The desktop's bell, the old way, is silent on most desktops.
//
// The output is opened (in the background) at the first beep and closed again once the beeps
// have stopped for a while, so the sound font is in memory only while something rings. Where it
// does not open (no synthesizer, no sound font, no sound device) the bell beeps instead, and the
// next alarm tries the synthesizer again.
class AlarmBeep : public QObject, public Beeper
{
    Q_OBJECT
public:
    static constexpr int kInstrument = 80; // General MIDI's "Lead 1 (square)"
    static constexpr int kStep = 60;       // note 96, two octaves above the middle C
    // A beep lasts this long, so that the 200 ms ticks give a beep and a pause.
    static constexpr int kNoteMs = 100;
    // No beep for this long: the alarm is over and the output closes.
    static constexpr int kIdleMs = 3000;

    enum class State { Closed, Opening, Open, Failed };

    AlarmBeep(MidiOut& midi, Beeper& bell, int idleMs = kIdleMs, QObject* parent = nullptr);
    ~AlarmBeep() override;

    void beep() override;

    State state() const { return m_state; }

private:
    void opened(bool ok);
    void play();
    void endNote();
    void idle();

    MidiOut& m_midi;
    Beeper& m_bell;
    State m_state = State::Closed;
    // A beep was asked while the output was opening: it sounds once it has opened.
    bool m_pending = false;
    bool m_sounding = false;
    QTimer m_noteTimer;
    QTimer m_idleTimer;
};

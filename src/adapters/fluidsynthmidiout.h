#pragma once

#include "platform/midiout.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <vector>

// The key sounds' MIDI output: the FluidSynth software synthesizer in this process, playing the
// General MIDI sound font. The library and the sound font (several megabytes) are loaded on a
// thread of their own, so the first window never waits for them, and the library is not linked
// but loaded then: its sixty-odd dependencies would otherwise be loaded before the first window.
// A background open starts a moment later, once the first window is up.
//
// Only the samples of the instruments in use are read from the sound font, and the synthesizer
// keeps 64 voices (a key sound needs a handful): together they hold it to about a third less
// memory. The sound device is opened before the sound font, so a computer without one never
// loads it.
//
// Loaded at the first note, a background open only checks what can be checked without loading
// anything (the sound font, a sound server or card) and answers at once; the first note-on then
// loads the synthesizer (a few tens of milliseconds) and sounds as soon as it is ready, with the
// messages sent meanwhile in their order and a note's end as long after its start as it came.
// A start with the key sounds on then costs no more memory than one without them.
//
// Without the library, the sound font or a sound device the output does not open.
class FluidSynthMidiOut : public QObject, public MidiOut
{
    Q_OBJECT
public:
    enum class Output {
        SoundDevice, // the desktop's sound server (PulseAudio or PipeWire), else ALSA
        Offline,     // no device: the sound is only rendered on request (render())
    };
    enum class Loading {
        AtOpen,      // every open loads the synthesizer
        AtFirstNote, // a background open waits for the first note-on to load it
    };
    // Debian's General MIDI sound font.
    static const QString kDefaultSoundFont;
    static constexpr int kPolyphony = 64;

    explicit FluidSynthMidiOut(Output output = Output::SoundDevice,
                               const QString& soundFont = kDefaultSoundFont,
                               Loading loading = Loading::AtOpen, QObject* parent = nullptr);
    ~FluidSynthMidiOut() override;

    bool open() override;
    void openInBackground(std::function<void(bool)> opened) override;
    void close() override;
    void shortMessage(quint32 message) override;
    QString failure() const override { return m_failure; }

    // Offline only: the next frames of the synthesizer's output, stereo interleaved (left,
    // right); empty when the output is not open.
    std::vector<float> render(int frames);
    // The synthesizer is loaded (not merely promised by a background open).
    bool loaded() const { return m_synth != nullptr; }

private:
    struct Synth;
    struct Opened {
        std::unique_ptr<Synth> synth;
        QString failure;
    };
    void startOpening();
    void takeOpened();
    void reportOpened();
    void play(quint32 message);
    void playWaiting();
    // What a background open that loads nothing can tell: the sound font, and for the sound
    // device a sound server or card.
    bool looksPlayable() const;

    const Output m_output;
    const QString m_soundFont;
    std::unique_ptr<Synth> m_synth;
    std::future<Opened> m_opening;
    std::vector<std::function<void(bool)>> m_waiting;
    bool m_deferred = false; // a background open is waiting for its turn
    const Loading m_loading;
    // Opened by a background open that loads at the first note: messages wait until it has.
    bool m_promised = false;
    struct Waiting {
        quint32 message;
        qint64 atMs;
    };
    std::vector<Waiting> m_waitingMessages;
    QElapsedTimer m_sinceFirstWaiting;
    QString m_failure;
};

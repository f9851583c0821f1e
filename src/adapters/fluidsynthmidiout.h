#pragma once

#include "platform/midiout.h"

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
// Without the library, the sound font or a sound device the output does not open.
class FluidSynthMidiOut : public QObject, public MidiOut
{
    Q_OBJECT
public:
    enum class Output {
        SoundDevice, // the desktop's sound server (PulseAudio or PipeWire), else ALSA
        Offline,     // no device: the sound is only rendered on request (render())
    };
    // Debian's General MIDI sound font.
    static const QString kDefaultSoundFont;

    explicit FluidSynthMidiOut(Output output = Output::SoundDevice,
                               const QString& soundFont = kDefaultSoundFont, QObject* parent = nullptr);
    ~FluidSynthMidiOut() override;

    bool open() override;
    void openInBackground(std::function<void(bool)> opened) override;
    void close() override;
    void shortMessage(quint32 message) override;
    QString failure() const override { return m_failure; }

    // Offline only: the next frames of the synthesizer's output, stereo interleaved (left,
    // right); empty when the output is not open.
    std::vector<float> render(int frames);

private:
    struct Synth;
    struct Opened {
        std::unique_ptr<Synth> synth;
        QString failure;
    };
    void startOpening();
    void takeOpened();
    void reportOpened();

    const Output m_output;
    const QString m_soundFont;
    std::unique_ptr<Synth> m_synth;
    std::future<Opened> m_opening;
    std::vector<std::function<void(bool)>> m_waiting;
    bool m_deferred = false; // a background open is waiting for its turn
    QString m_failure;
};

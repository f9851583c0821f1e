#include "adapters/fluidsynthmidiout.h"

#include "platform/failurereasons.h"
#include "platform/midimessages.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMetaObject>
#include <QTimer>

#include <fluidsynth.h>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

namespace
{

// A SoundFont 2 file is a RIFF file of form "sfbk".
bool isSoundFont(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "sfbk";
}

// ALSA's library writes its own complaints (no card, no "default" device) to the terminal.
void quietAlsa(const char*, int, const char*, int, const char*, ...)
{
}

void silenceAlsa()
{
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    QLibrary alsa(QStringLiteral("asound"), 2);
    if (alsa.load()) {
        if (auto set = reinterpret_cast<SetHandler>(alsa.resolve("snd_lib_error_set_handler")))
            set(quietAlsa);
    }
}

// The background open waits this long: the first window is up by then, and the sound font's
// loading (dozens of libraries and megabytes of samples) does not compete with its start.
constexpr int kBackgroundDelayMs = 250;

// A note that began and ended while the synthesizer loaded lasts at least this long: a quick tap
// is still heard as a note.
constexpr int kShortestWaitingNoteMs = 100;

} // namespace

const QString FluidSynthMidiOut::kDefaultSoundFont = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");

// The library's functions, resolved when it is loaded, and the synthesizer made with them.
struct FluidSynthMidiOut::Synth {
    decltype(&::fluid_set_log_function) setLogFunction = nullptr;
    decltype(&::new_fluid_settings) newSettings = nullptr;
    decltype(&::delete_fluid_settings) deleteSettings = nullptr;
    decltype(&::fluid_settings_setstr) setStr = nullptr;
    decltype(&::fluid_settings_setint) setInt = nullptr;
    decltype(&::new_fluid_synth) newSynth = nullptr;
    decltype(&::delete_fluid_synth) deleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) sfload = nullptr;
    decltype(&::new_fluid_audio_driver) newDriver = nullptr;
    decltype(&::delete_fluid_audio_driver) deleteDriver = nullptr;
    decltype(&::fluid_synth_noteon) noteOn = nullptr;
    decltype(&::fluid_synth_noteoff) noteOff = nullptr;
    decltype(&::fluid_synth_program_change) programChange = nullptr;
    decltype(&::fluid_synth_all_sounds_off) allSoundsOff = nullptr;
    decltype(&::fluid_synth_write_float) writeFloat = nullptr;

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    Synth() = default;
    Synth(const Synth&) = delete;
    Synth& operator=(const Synth&) = delete;
    ~Synth()
    {
        // The sound device stops calling the synthesizer before the synthesizer goes.
        if (driver)
            deleteDriver(driver);
        if (synth)
            deleteSynth(synth);
        if (settings)
            deleteSettings(settings);
    }

    bool resolve(QLibrary& library)
    {
        bool all = true;
        auto get = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            all = all && function;
        };
        get(setLogFunction, "fluid_set_log_function");
        get(newSettings, "new_fluid_settings");
        get(deleteSettings, "delete_fluid_settings");
        get(setStr, "fluid_settings_setstr");
        get(setInt, "fluid_settings_setint");
        get(newSynth, "new_fluid_synth");
        get(deleteSynth, "delete_fluid_synth");
        get(sfload, "fluid_synth_sfload");
        get(newDriver, "new_fluid_audio_driver");
        get(deleteDriver, "delete_fluid_audio_driver");
        get(noteOn, "fluid_synth_noteon");
        get(noteOff, "fluid_synth_noteoff");
        get(programChange, "fluid_synth_program_change");
        get(allSoundsOff, "fluid_synth_all_sounds_off");
        get(writeFloat, "fluid_synth_write_float");
        return all;
    }

    // Runs on the opening thread: everything slow happens here. Without a synthesizer, failure
    // says why.
    static std::unique_ptr<Synth> create(Output output, const QString& soundFont, QString& failure)
    {
        // A missing sound font, or a file that is none, fails at once, before the library is
        // even loaded.
        if (!QFile::exists(soundFont)) {
            failure = FailureReasons::kNoSoundFont.arg(QDir::toNativeSeparators(soundFont));
            return nullptr;
        }
        if (!isSoundFont(soundFont)) {
            failure = FailureReasons::kSoundFontUnread.arg(QDir::toNativeSeparators(soundFont));
            return nullptr;
        }
        QLibrary library(QStringLiteral("fluidsynth"), 3);
        auto s = std::make_unique<Synth>();
        if (!library.load() || !s->resolve(library)) {
            failure = FailureReasons::kNoSynthesizer;
            return nullptr;
        }
        // The library writes its complaints to the terminal; a failure here is answered by
        // staying silent, as the menu's message says.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            s->setLogFunction(level, nullptr, nullptr);
        silenceAlsa();

        failure = FailureReasons::kSynthesizerFailed;
        s->settings = s->newSettings();
        if (!s->settings)
            return nullptr;
        if (output == Output::Offline) {
            // Only the notes themselves: a reverberation tail would hide when a note ends.
            s->setInt(s->settings, "synth.reverb.active", 0);
            s->setInt(s->settings, "synth.chorus.active", 0);
        }
        // The samples of an instrument are read when a channel first selects it, not all at
        // the sound font's loading; and 64 voices instead of 256.
        s->setInt(s->settings, "synth.dynamic-sample-loading", 1);
        s->setInt(s->settings, "synth.polyphony", kPolyphony);
        s->synth = s->newSynth(s->settings);
        if (!s->synth)
            return nullptr;
        if (output == Output::SoundDevice) {
            // The desktop's sound server first; never JACK, whose client may start a server.
            for (const char* name : {"pulseaudio", "pipewire", "alsa"}) {
                if (s->setStr(s->settings, "audio.driver", name) != FLUID_OK)
                    continue;
                s->driver = s->newDriver(s->settings, s->synth);
                if (s->driver)
                    break;
            }
            if (!s->driver) {
                failure = FailureReasons::kNoSoundDevice;
                return nullptr;
            }
        }
        // Until it is loaded the device plays silence.
        if (s->sfload(s->synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED) {
            failure = FailureReasons::kSoundFontUnread.arg(QDir::toNativeSeparators(soundFont));
            return nullptr;
        }
        failure.clear();
        return s;
    }
};

FluidSynthMidiOut::FluidSynthMidiOut(Output output, const QString& soundFont, Loading loading,
                                     QObject* parent)
    : QObject(parent), m_output(output), m_soundFont(soundFont), m_loading(loading)
{
}

bool FluidSynthMidiOut::looksPlayable() const
{
    if (!isSoundFont(m_soundFont))
        return false;
    if (m_output == Output::Offline)
        return true;
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && (QFile::exists(runtime + QStringLiteral("/pulse/native")) ||
                               QFile::exists(runtime + QStringLiteral("/pipewire-0"))))
        return true;
    // The user's own ALSA devices (a network sink, a null one): ALSA's default may be there.
    if (QFile::exists(QDir::homePath() + QStringLiteral("/.asoundrc")))
        return true;
    // A card that plays: ALSA's playback devices end in "p".
    const QStringList devices =
        QDir(QStringLiteral("/dev/snd")).entryList({QStringLiteral("pcmC*p")}, QDir::System);
    return !devices.isEmpty();
}

FluidSynthMidiOut::~FluidSynthMidiOut()
{
    close();
}

void FluidSynthMidiOut::startOpening()
{
    if (m_synth || m_opening.valid())
        return;
    m_opening = std::async(std::launch::async, [this, output = m_output, soundFont = m_soundFont] {
        Opened opened;
        opened.synth = Synth::create(output, soundFont, opened.failure);
        // Back on the owner's thread; a pending call dies with the object, which waits for
        // this thread before it goes.
        QMetaObject::invokeMethod(this, &FluidSynthMidiOut::reportOpened, Qt::QueuedConnection);
        return opened;
    });
}

void FluidSynthMidiOut::takeOpened()
{
    if (m_opening.valid()) {
        Opened opened = m_opening.get();
        m_synth = std::move(opened.synth);
        m_failure = opened.failure;
    }
}

bool FluidSynthMidiOut::open()
{
    m_deferred = false;
    startOpening();
    takeOpened();
    if (m_promised) {
        m_promised = m_synth != nullptr;
        playWaiting();
    }
    return m_synth != nullptr;
}

void FluidSynthMidiOut::openInBackground(std::function<void(bool)> opened)
{
    if (m_loading == Loading::AtFirstNote && !m_synth && !m_opening.valid()) {
        // Nothing is loaded now; the answer still comes through the event loop.
        m_promised = m_promised || looksPlayable();
        if (!m_promised)
            m_failure = isSoundFont(m_soundFont)
                            ? FailureReasons::kNoSoundDevice
                            : FailureReasons::kNoSoundFont.arg(QDir::toNativeSeparators(m_soundFont));
        QMetaObject::invokeMethod(
            this, [this, opened = std::move(opened)] { opened(m_promised || m_synth); },
            Qt::QueuedConnection);
        return;
    }
    m_waiting.push_back(std::move(opened));
    if (m_synth || m_opening.valid() || m_deferred) {
        // Already open or opening: the answer comes with the opening's.
        if (m_synth)
            QMetaObject::invokeMethod(this, &FluidSynthMidiOut::reportOpened, Qt::QueuedConnection);
        return;
    }
    m_deferred = true;
    QTimer::singleShot(kBackgroundDelayMs, this, [this] {
        if (!m_deferred)
            return;
        m_deferred = false;
        startOpening();
    });
}

void FluidSynthMidiOut::reportOpened()
{
    takeOpened();
    if (m_promised) {
        // A promise kept, or broken: a synthesizer that would not load stays silent, as a sound
        // device that goes away does.
        m_promised = m_synth != nullptr;
        playWaiting();
    }
    // Whoever waited hears the state as it is now: opened, or closed again meanwhile.
    const std::vector<std::function<void(bool)>> waiting = std::exchange(m_waiting, {});
    for (const std::function<void(bool)>& opened : waiting)
        opened(m_synth != nullptr);
}

void FluidSynthMidiOut::close()
{
    m_deferred = false;
    m_promised = false;
    m_waitingMessages.clear();
    takeOpened();
    if (m_synth)
        m_synth->allSoundsOff(m_synth->synth, -1);
    m_synth.reset();
    // Whoever still waits for a background open hears that the output is closed.
    if (!m_waiting.empty())
        QMetaObject::invokeMethod(this, &FluidSynthMidiOut::reportOpened, Qt::QueuedConnection);
}

void FluidSynthMidiOut::shortMessage(quint32 message)
{
    if (!m_synth && m_promised) {
        if (m_waitingMessages.empty())
            m_sinceFirstWaiting.start();
        m_waitingMessages.push_back({message, m_sinceFirstWaiting.elapsed()});
        const bool noteOn =
            (MidiMessages::status(message) & 0xF0) == 0x90 && MidiMessages::data2(message) != 0;
        if (noteOn)
            startOpening();
        return;
    }
    play(message);
}

// The messages that came while the synthesizer loaded: everything at once, but a note's end
// as long after the first note as it came, so a key tapped meanwhile is still heard.
void FluidSynthMidiOut::playWaiting()
{
    const std::vector<Waiting> waiting = std::exchange(m_waitingMessages, {});
    if (!m_synth)
        return;
    std::optional<qint64> firstNote;
    for (const Waiting& w : waiting) {
        const int kind = MidiMessages::status(w.message) & 0xF0;
        const bool noteOff = kind == 0x80 || (kind == 0x90 && MidiMessages::data2(w.message) == 0);
        if (kind == 0x90 && !noteOff && !firstNote)
            firstNote = w.atMs;
        if (noteOff && firstNote) {
            const int after = std::max(int(w.atMs - *firstNote), kShortestWaitingNoteMs);
            QTimer::singleShot(after, this, [this, message = w.message] { play(message); });
            continue;
        }
        play(w.message);
    }
}

void FluidSynthMidiOut::play(quint32 message)
{
    if (!m_synth)
        return;
    const int status = MidiMessages::status(message);
    const int channel = status & 0x0F;
    const int data1 = MidiMessages::data1(message) & 0x7F;
    const int data2 = MidiMessages::data2(message) & 0x7F;
    switch (status & 0xF0) {
    case 0x90:
        // A note on of velocity 0 ends the note.
        if (data2 == 0)
            m_synth->noteOff(m_synth->synth, channel, data1);
        else
            m_synth->noteOn(m_synth->synth, channel, data1, data2);
        break;
    case 0x80:
        m_synth->noteOff(m_synth->synth, channel, data1);
        break;
    case 0xC0:
        m_synth->programChange(m_synth->synth, channel, data1);
        break;
    default:
        break;
    }
}

std::vector<float> FluidSynthMidiOut::render(int frames)
{
    if (!m_synth || m_output != Output::Offline || frames <= 0)
        return {};
    std::vector<float> samples(std::size_t(frames) * 2);
    m_synth->writeFloat(m_synth->synth, frames, samples.data(), 0, 2, samples.data(), 1, 2);
    return samples;
}

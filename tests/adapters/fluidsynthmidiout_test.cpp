#include "adapters/fluidsynthmidiout.h"

#include "platform/failurereasons.h"
#include "platform/midimessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

constexpr int kRate = 44100; // the synthesizer's default sample rate

// The loudest sample of the next `seconds` of sound.
float peak(FluidSynthMidiOut& out, double seconds)
{
    const std::vector<float> samples = out.render(int(seconds * kRate));
    float loudest = 0;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

// The real synthesizer with Debian's General MIDI sound font, rendered without a sound device:
// a key's note sounds, and its note off (a note on of velocity 0) ends it.
TEST(FluidSynthMidiOut, RendersTheKeyNoteWithTheRealSoundFontAndItsNoteOffSilencesIt)
{
    ASSERT_TRUE(QFile::exists(FluidSynthMidiOut::kDefaultSoundFont))
        << "the General MIDI sound font is missing (Debian package timgm6mb-soundfont)";
    struct Case {
        const char* name;
        int instrument;
        int step;
    };
    const Case cases[] = {
        {"piano, the K key", 0, 24},
        // An organ holds its note for as long as the key is down: only the note off ends it.
        {"church organ, the D key", 19, 16},
        {"the beep", 0, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FluidSynthMidiOut out(FluidSynthMidiOut::Output::Offline);
        ASSERT_TRUE(out.open());
        out.shortMessage(MidiMessages::programChange(c.instrument));
        EXPECT_LT(peak(out, 0.1), 1e-6f) << "sound before any note";

        out.shortMessage(MidiMessages::noteOn(c.step));
        EXPECT_GT(peak(out, 0.3), 0.01f) << "the note is silent";
        // Still sounding while the key is held.
        if (c.instrument == 19) {
            EXPECT_GT(peak(out, 0.5), 0.01f) << "the organ stopped by itself";
        }

        out.shortMessage(MidiMessages::noteOff(c.step));
        peak(out, 1.5); // the note's own release
        EXPECT_LT(peak(out, 0.2), 1e-4f) << "the note off did not end the note";
        out.close();
    }
}

TEST(FluidSynthMidiOut, DoesNotOpenWithoutAUsableSoundFontAndSaysSoInTheBackgroundToo)
{
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.sf2")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound font\n");
    text.close();
    const QString missing = dir.filePath(QStringLiteral("missing.sf2"));
    const std::pair<QString, QString> fonts[] = {
        {missing, FailureReasons::kNoSoundFont.arg(missing)},
        {text.fileName(), FailureReasons::kSoundFontUnread.arg(text.fileName())},
    };
    for (const auto& [font, why] : fonts) {
        SCOPED_TRACE(font.toStdString());
        FluidSynthMidiOut out(FluidSynthMidiOut::Output::Offline, font);
        EXPECT_FALSE(out.open());
        EXPECT_EQ(out.failure(), why);
        std::optional<bool> opened;
        out.openInBackground([&opened](bool ok) { opened = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 20000));
        EXPECT_EQ(opened, false);
        // A closed output takes messages and plays nothing.
        out.shortMessage(MidiMessages::noteOn(24));
        EXPECT_TRUE(out.render(100).empty());
    }
}

TEST(FluidSynthMidiOut, OpensInTheBackgroundWithoutMakingTheCallerWait)
{
    FluidSynthMidiOut out(FluidSynthMidiOut::Output::Offline);
    std::optional<bool> opened;
    out.openInBackground([&opened](bool ok) { opened = ok; });
    // The answer comes through the event loop, never inside the call.
    EXPECT_FALSE(opened.has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 20000));
    EXPECT_EQ(opened, true);
    out.shortMessage(MidiMessages::noteOn(24));
    EXPECT_GT(peak(out, 0.3), 0.01f);

    // Closed before the background open ends: whoever waits hears that it is closed.
    FluidSynthMidiOut closing(FluidSynthMidiOut::Output::Offline);
    std::optional<bool> answer;
    closing.openInBackground([&answer](bool ok) { answer = ok; });
    closing.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 20000));
    EXPECT_EQ(answer, false);
}

// Loaded at the first note: the background open loads nothing, the first note-on loads the
// synthesizer, and what was sent meanwhile sounds in its order once it is ready.
TEST(FluidSynthMidiOut, LoadedAtTheFirstNote_PlaysWhatCameWhileItLoaded)
{
    struct Case {
        const char* name;
        bool keyReleasedWhileLoading;
    };
    const Case cases[] = {
        {"a key held down", false},
        {"a key tapped before the synthesizer was ready", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A tapped key's end is watched while the event loop runs through most of the shortest
        // note's length; a machine too busy to give this test the processor for that long
        // proves nothing either way, and the try is made again.
        bool watchedInTime = false;
        for (int attempt = 0; attempt < 5 && !watchedInTime; ++attempt) {
            FluidSynthMidiOut out(FluidSynthMidiOut::Output::Offline, FluidSynthMidiOut::kDefaultSoundFont,
                                  FluidSynthMidiOut::Loading::AtFirstNote);
            std::optional<bool> opened;
            out.openInBackground([&opened](bool ok) { opened = ok; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 1000));
            EXPECT_EQ(opened, true);
            QTest::qWait(400); // longer than a loading open would wait for its turn
            EXPECT_FALSE(out.loaded()) << "loaded before any note";

            // The organ holds its note for as long as the key is down.
            out.shortMessage(MidiMessages::programChange(19));
            EXPECT_FALSE(out.loaded()) << "a program change is no note";
            out.shortMessage(MidiMessages::noteOn(16));
            if (c.keyReleasedWhileLoading)
                out.shortMessage(MidiMessages::noteOff(16));
            // The tap's end is timed from the moment the synthesizer is ready.
            QElapsedTimer sinceReady;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    QCoreApplication::processEvents();
                    sinceReady.start();
                    return out.loaded();
                },
                20000));
            if (!c.keyReleasedWhileLoading) {
                watchedInTime = true;
                EXPECT_GT(peak(out, 0.05), 0.01f) << "the first note was lost";
                EXPECT_GT(peak(out, 0.5), 0.01f) << "not the organ, or the note ended by itself";
                out.close();
                continue;
            }
            constexpr qint64 kWatchedMs = 70;
            while (sinceReady.elapsed() < kWatchedMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 watched = sinceReady.elapsed();
            watchedInTime = watched < 95;
            // Its end comes a moment later, not at once: a tap is heard as a note.
            const float first = peak(out, 0.05);
            peak(out, 0.03);
            const float later = peak(out, 0.02);
            if (watchedInTime) {
                EXPECT_GT(first, 0.01f) << "the first note was lost";
                EXPECT_GT(later, 0.03f) << "the tapped note was cut short, within " << watched << " ms";
            }
            QTest::qWait(300); // the tap's own length has passed
            peak(out, 1.5);
            EXPECT_LT(peak(out, 0.2), 1e-4f) << "the tapped key's note goes on";
            out.close();
        }
        EXPECT_TRUE(watchedInTime) << "five tries, and never the processor for the length of a tap";
    }

    // Without a usable sound font the background open says so at once.
    QTemporaryDir dir;
    FluidSynthMidiOut missing(FluidSynthMidiOut::Output::Offline, dir.filePath(QStringLiteral("none.sf2")),
                              FluidSynthMidiOut::Loading::AtFirstNote);
    std::optional<bool> opened;
    missing.openInBackground([&opened](bool ok) { opened = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 1000));
    EXPECT_EQ(opened, false);
}

} // namespace

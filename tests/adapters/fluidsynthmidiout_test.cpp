#include "adapters/fluidsynthmidiout.h"

#include "platform/failurereasons.h"
#include "platform/midimessages.h"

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

} // namespace

// The alarm's beep: a note of the program's synthesizer, else the desktop's bell. The rules run
// on a recording output; the sound itself is rendered by the real synthesizer without a device.
#include "shell/alarmbeep.h"

#include "adapters/fluidsynthmidiout.h"
#include "support/fakes.h"
#include "support/recordingmidiout.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

constexpr int kShortIdleMs = 300;

TEST(AlarmBeep, OpensAtTheFirstBeepPlaysShortNotesAndClosesWhenTheBeepsStop)
{
    RecordingMidiOut midi;
    FakeBeeper bell;
    AlarmBeep alarm(midi, bell, kShortIdleMs);

    alarm.beep();
    EXPECT_EQ(midi.log, QStringList{"open in background"}) << "nothing sounds before the output is open";
    alarm.beep(); // the next tick, still loading
    midi.finishOpening();
    EXPECT_EQ(alarm.state(), AlarmBeep::State::Open);
    EXPECT_EQ(midi.log, (QStringList{"open in background", "program 80", "note on 96"}))
        << "the beeps asked while loading sound once, not as a burst";

    // The note is a short beep: it ends well before the next 200 ms tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return midi.log.size() == 4; }, 1000))
        << midi.log.join(u'|').toStdString();
    EXPECT_EQ(midi.log.last(), QStringLiteral("note off 96"));

    midi.log.clear();
    alarm.beep();
    alarm.beep(); // two alarms due in one tick
    EXPECT_EQ(midi.log, (QStringList{"note on 96", "note off 96", "note on 96"}));

    // The beeps stop: the note ends and the output closes, freeing the sound font.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alarm.state() == AlarmBeep::State::Closed; }, 3000))
        << "the output stayed open after the beeps stopped";
    EXPECT_EQ(midi.log.mid(3), (QStringList{"note off 96", "close"}));
    EXPECT_FALSE(midi.isOpen);
    EXPECT_EQ(bell.beeps, 0);

    // The next alarm opens it again.
    midi.log.clear();
    alarm.beep();
    EXPECT_EQ(midi.log, QStringList{"open in background"});
}

TEST(AlarmBeep, WithoutASynthesizerTheBellBeepsAndTheNextAlarmTriesAgain)
{
    RecordingMidiOut midi;
    midi.opens = false;
    FakeBeeper bell;
    AlarmBeep alarm(midi, bell, kShortIdleMs);

    alarm.beep();
    EXPECT_EQ(bell.beeps, 0);
    midi.finishOpening();
    EXPECT_EQ(alarm.state(), AlarmBeep::State::Failed);
    EXPECT_EQ(bell.beeps, 1) << "the beep asked while opening";
    alarm.beep();
    alarm.beep();
    EXPECT_EQ(bell.beeps, 3);
    EXPECT_EQ(midi.log, QStringList{"open in background"}) << "one try per alarm";

    ASSERT_TRUE(QTest::qWaitFor([&] { return alarm.state() == AlarmBeep::State::Closed; }, 3000))
        << "the failed output was never let go";
    midi.opens = true;
    alarm.beep();
    midi.finishOpening();
    EXPECT_EQ(alarm.state(), AlarmBeep::State::Open);
    EXPECT_EQ(midi.log.last(), QStringLiteral("note on 96"));
    EXPECT_EQ(bell.beeps, 3);
}

TEST(AlarmBeep, BeepsThatStoppedWhileLoadingCloseTheOutputUnheard)
{
    RecordingMidiOut midi;
    FakeBeeper bell;
    AlarmBeep alarm(midi, bell, kShortIdleMs);
    alarm.beep();
    QTest::qWait(kShortIdleMs + 200); // the alarm's message was closed meanwhile
    midi.finishOpening();
    EXPECT_EQ(alarm.state(), AlarmBeep::State::Closed);
    EXPECT_EQ(midi.log, (QStringList{"open in background", "program 80", "close"}));
    EXPECT_EQ(bell.beeps, 0);
}

// The strength of one frequency in a stretch of mono sound (Goertzel's filter).
double strengthAt(const std::vector<float>& mono, double frequency, int rate)
{
    const double w = 2 * std::numbers::pi * frequency / rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (float x : mono) {
        const double s = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / double(mono.size());
}

// The real synthesizer, rendered without a sound device through the tray's 200 ms ticks: each
// tick is a beep at note 96 (2093 Hz) followed by a pause.
TEST(AlarmBeep, RenderedOffline_EachTickIsABeepOfTheAlarmNoteAndThenAPause)
{
    constexpr int kRate = 44100;
    constexpr int kTickFrames = kRate / 5; // 200 ms
    constexpr double kNoteHz = 2093.0;
    FluidSynthMidiOut synth(FluidSynthMidiOut::Output::Offline);
    FakeBeeper bell;
    AlarmBeep alarm(synth, bell);
    alarm.beep();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alarm.state() != AlarmBeep::State::Opening; }, 20000));
    ASSERT_EQ(alarm.state(), AlarmBeep::State::Open) << "the synthesizer did not open";
    synth.render(kTickFrames); // the first beep, sounded as the output opened

    for (int tick = 0; tick < 4; ++tick) {
        SCOPED_TRACE(tick);
        alarm.beep();
        // The first half of the tick with the note held, the second once its end was sent.
        std::vector<float> held = synth.render(kTickFrames / 2);
        QTest::qWait(AlarmBeep::kNoteMs + 50);
        std::vector<float> after = synth.render(kTickFrames / 2);
        auto mono = [](const std::vector<float>& stereo) {
            std::vector<float> m;
            for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
                m.push_back(stereo[i] + stereo[i + 1]);
            return m;
        };
        const std::vector<float> beep = mono(held);
        const std::vector<float> tail = mono(after);
        // The last half of the pause, once the note's own release has died away.
        const std::vector<float> pause(tail.begin() + std::ptrdiff_t(tail.size() / 2), tail.end());
        const double note = strengthAt(beep, kNoteHz, kRate);
        EXPECT_GT(note, 0.005) << "no beep";
        // The note is the alarm's, not a neighbour a semitone away nor an octave lower.
        for (double other : {kNoteHz / 2, kNoteHz * 0.9439, kNoteHz * 1.0595})
            EXPECT_GT(note, 4 * strengthAt(beep, other, kRate)) << other << " Hz";
        // A held note would be as strong here as in the beep; its release has mostly died away.
        EXPECT_LT(strengthAt(pause, kNoteHz, kRate), note / 4) << "the beep does not pause";
    }
    EXPECT_EQ(bell.beeps, 0);
}

} // namespace

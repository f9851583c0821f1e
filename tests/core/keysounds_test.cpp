/*
 * Exercises KeySounds, which sends a note per key through a MIDI output in musical mode, one fixed
 * note in beep mode, or nothing, and stores the choice under Configura. The fixture wires it to a
 * temporary settings file, an English message table, fake boxes whose answers are queued in
 * advance, and a recording output whose log lists what was sent. Menu clicks ask for an
 * instrument, open the output and save; restore reads the stored choice and may leave an open in
 * the background that completes only when finishOpening is called.
 */
#include "core/keysounds.h"

#include "platform/appvalues.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"
#include "platform/options.h"
#include "platform/settingsstore.h"
#include "support/fakes.h"
#include "support/printers.h"
#include "support/recordingmidiout.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Key codes as the key handlers receive them.
constexpr int kEnter = 13;
constexpr int kLeft = 37;
constexpr int kF1 = 112;
constexpr int kA = 65;
constexpr int kD = 68;
constexpr int kK = 75;
constexpr int kZ = 90;

// Each test gets its own temporary directory, so stored settings never carry over between tests.
class KeySoundsTest : public testing::Test
{
protected:
    KeySoundsTest() { options.load(); }

    // Writes one value under Configura and reloads Options, so KeySounds, which reads through
    // Options, sees the new value.
    void store(const char* name, const QString& text)
    {
        settings.SaveSetting(QStringLiteral("Configura"), QString::fromLatin1(name), text);
        options.load();
    }
    // Returns "<missing>" for a key never written, which lets tests tell an absent setting from an
    // empty one.
    QString stored(const char* name) const
    {
        return settings.GetSetting(QStringLiteral("Configura"), QString::fromLatin1(name),
                                   QStringLiteral("<missing>"));
    }
    // Musical sound with the stored instrument, as the menu leaves it; the log starts empty.
    void musical()
    {
        // The queued "0" answers the instrument question; clearing the log and shown boxes
        // afterwards leaves each test to see only what it does itself.
        boxes.inputs = {QStringLiteral("0")};
        sounds.mnuSom_Click(true);
        ASSERT_EQ(sounds.mode(), KeySounds::Mode::Musical);
        midi.log.clear();
        boxes.shown.clear();
    }
    void beep()
    {
        sounds.mnuBeep_Click(true);
        ASSERT_EQ(sounds.mode(), KeySounds::Mode::Beep);
        midi.log.clear();
    }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("QVL.ini"))};
    Options options{settings};
    AppValues values; // English
    MessageTable messages{values};
    FakeMessageBoxes boxes;
    RecordingMidiOut midi;
    KeySounds sounds{midi, boxes, messages, options};
};

// Enter shares D's note, and keys outside the table, such as the arrows, function keys, space and
// Backspace, send nothing. Each key is released after its check so the next key down is a fresh
// press.
TEST_F(KeySoundsTest, EachKeyOfTheTablePlaysItsNoteAndOtherKeysNone)
{
    struct Case {
        const char* name;
        int keyCode;
        int note; // 0: none
    };
    const Case cases[] = {
        {"Z, the lowest", kZ, 36},
        {"A", kA, 48},
        {"D", kD, 52},
        {"Enter, as D", kEnter, 52},
        {"K", kK, 60},
        {"Q", 81, 65},
        {"P", 80, 81},
        {"1", 49, 83},
        {"0", 48, 98},
        {"Insert, the highest", 45, 100},
        {"the minus key", 189, 100},
        {"semicolon", 186, 64},
        {"199", 199, 64},
        {"pad 0", 96, 71},
        {"pad 1", 97, 72},
        {"pad 2", 98, 74},
        {"pad 3", 99, 76},
        {"pad 4", 100, 77},
        {"pad 5", 101, 79},
        {"pad 6", 102, 81},
        {"pad 7", 103, 83},
        {"pad 8", 104, 84},
        {"pad 9", 105, 86},
        {"pad divide", 111, 55},
        {"pad multiply", 106, 59},
        {"pad subtract", 109, 62},
        {"pad add", 107, 65},
        {"pad decimal", 110, 69},
        {"left arrow", kLeft, 0},
        {"F1", kF1, 0},
        {"space", 32, 0},
        {"Backspace", 8, 0},
    };
    musical();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        midi.log.clear();
        sounds.keyDown(c.keyCode);
        EXPECT_EQ(midi.log, c.note ? QStringList{QStringLiteral("note on %1").arg(c.note)} : QStringList());
        sounds.keyUp(c.keyCode);
    }
}

// Each step lists exactly what that one event must send. A release stops one note and then the
// key's own: with a single key both are the same, hence off52 twice, while with D and K held,
// releasing D sends off60 then off52 and releasing K sends off52 then off60.
TEST_F(KeySoundsTest, MusicalKeysSoundOnceWhileHeldAndEndTheirNotesWhenReleased)
{
    struct Step {
        bool down;
        int keyCode;
        QStringList sent;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const QString on52 = QStringLiteral("note on 52"), off52 = QStringLiteral("note off 52");
    const QString on60 = QStringLiteral("note on 60"), off60 = QStringLiteral("note off 60");
    const Case cases[] = {
        {"held key repeats its key down: one note",
         {{true, kD, {on52}}, {true, kD, {}}, {true, kD, {}}, {false, kD, {off52, off52}}}},
        {"released and pressed again: sounds again",
         {{true, kD, {on52}}, {false, kD, {off52, off52}}, {true, kD, {on52}}}},
        {"a key outside the table does not stop the sounding note",
         {{true, kD, {on52}}, {true, kLeft, {}}, {false, kLeft, {off52}}}},
        {"a second key while the first is held: release ends the last note, then its own",
         {{true, kD, {on52}}, {true, kK, {on60}}, {false, kD, {off60, off52}}, {false, kK, {off52, off60}}}},
        // The release of a key outside the table leaves the held key marked: its repeats stay
        // silent until it is released.
        {"a key outside the table released while one is held",
         {{true, kK, {on60}},
          {true, kF1, {}},
          {false, kF1, {off60}},
          {true, kK, {}},
          {false, kK, {off60, off60}}}},
    };
    musical();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            midi.log.clear();
            if (s.down)
                sounds.keyDown(s.keyCode);
            else
                sounds.keyUp(s.keyCode);
            EXPECT_EQ(midi.log, s.sent);
        }
        // Releasing Z ends what is left, so every case's first key down sounds again.
        sounds.keyUp(kZ); // every key up again
    }
}

// Choosing beep opens the output, selects program 0 at once and stores 2 under Sons. Then every
// key down, repeated or outside the table, sends note 99, and a release sends one note off.
TEST_F(KeySoundsTest, BeepPlaysNote99OfTheFirstInstrumentForEveryKeyAndEveryRepeat)
{
    sounds.mnuBeep_Click(true);
    EXPECT_EQ(midi.log, (QStringList{QStringLiteral("open"), QStringLiteral("program 0")}));
    EXPECT_EQ(stored("Sons"), QStringLiteral("2"));
    midi.log.clear();

    for (int key : {kD, kD, kLeft, kF1})
        sounds.keyDown(key);
    sounds.keyUp(kF1);
    EXPECT_EQ(midi.log, (QStringList{QStringLiteral("note on 99"), QStringLiteral("note on 99"),
                                     QStringLiteral("note on 99"), QStringLiteral("note on 99"),
                                     QStringLiteral("note off 99")}));
    // The exact short messages: status 0x93, note, velocity.
    EXPECT_EQ(midi.sent.at(midi.sent.size() - 5), 0x93u | 99u << 8 | 120u << 16);
    // Counting back five messages finds the first note on, with velocity 120 in its third byte;
    // the closing note off carries the same status and note with that byte zero.
    EXPECT_EQ(midi.sent.back(), 0x93u | 99u << 8);
}

// Answers outside 0 to 127, or not numbers, are asked again; the first valid one is stored as
// typed while the program uses its whole part, so 050 plays 50 and 19.9 plays 19. An empty answer
// gives up: the output opened before the question closes, the mode is None and Sons keeps its old
// value.
TEST_F(KeySoundsTest, InstrumentQuestionAsksAgainUntilTheAnswerIsAnInstrumentOrEmpty)
{
    struct Case {
        const char* name;
        QString storedSons;
        QStringList answers;
        int questions;
        QStringList sent; // after the open
        KeySounds::Mode mode;
        QString sons;       // stored afterwards
        QString instrument; // stored afterwards
    };
    using M = KeySounds::Mode;
    const Case cases[] = {
        {"128, -1 and a word are asked again; 050 is kept as typed",
         QStringLiteral("1"),
         {QStringLiteral("128"), QStringLiteral("-1"), QStringLiteral("flute"), QStringLiteral("050")},
         4,
         {QStringLiteral("open"), QStringLiteral("program 50")},
         M::Musical,
         QStringLiteral("3"),
         QStringLiteral("050")},
        {"0 is an instrument",
         QStringLiteral("1"),
         {QStringLiteral("0")},
         1,
         {QStringLiteral("open"), QStringLiteral("program 0")},
         M::Musical,
         QStringLiteral("3"),
         QStringLiteral("0")},
        {"127 is an instrument",
         QStringLiteral("1"),
         {QStringLiteral("127")},
         1,
         {QStringLiteral("open"), QStringLiteral("program 127")},
         M::Musical,
         QStringLiteral("3"),
         QStringLiteral("127")},
        {"a fraction plays its whole part",
         QStringLiteral("1"),
         {QStringLiteral("19.9")},
         1,
         {QStringLiteral("open"), QStringLiteral("program 19")},
         M::Musical,
         QStringLiteral("3"),
         QStringLiteral("19.9")},
        {"empty after a wrong one: the output opened for it closes; nothing is saved",
         QStringLiteral("1"),
         {QStringLiteral("200"), QString()},
         2,
         {QStringLiteral("open"), QStringLiteral("close")},
         M::None,
         QStringLiteral("1"),
         QStringLiteral("<missing>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store("Sons", c.storedSons);
        settings.DeleteSetting(QStringLiteral("Configura"), QStringLiteral("Instrumento"));
        options.load();
        // Switching sound off makes every case start from no sound, so mnuSom_Click has to open
        // the output, which is the leading open in the log.
        sounds.mnuSemSom_Click();
        midi.log.clear();
        boxes.shown.clear();
        boxes.inputs = c.answers;

        sounds.mnuSom_Click(true);

        ASSERT_EQ(boxes.shown.size(), c.questions);
        EXPECT_TRUE(
            boxes.shown[0].text.startsWith(QStringLiteral("Enter an instrument number from 0 to 127.")));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral(" Choose Keyboard Sound"));
        EXPECT_EQ(midi.log, c.sent);
        EXPECT_EQ(sounds.mode(), c.mode);
        EXPECT_EQ(stored("Sons"), c.sons);
        EXPECT_EQ(stored("Instrumento"), c.instrument);
    }
}

// With K held in musical mode, a new instrument stops K's note before the question and then sends
// only a program change, with no second open.
TEST_F(KeySoundsTest, ChangingTheSoundKeepsTheOutputOpenAndSilencesTheNoteFirst)
{
    musical();
    sounds.keyDown(kK);
    // A new instrument: the note stops, the question comes, the output is not opened again.
    boxes.inputs = {QStringLiteral("19")};
    sounds.mnuSom_Click(true);
    EXPECT_EQ(midi.log, (QStringList{QStringLiteral("note on 60"), QStringLiteral("note off 60"),
                                     QStringLiteral("program 19")}));
    EXPECT_EQ(stored("Instrumento"), QStringLiteral("19"));

    midi.log.clear();
    sounds.mnuBeep_Click(true);
    // Switching to beep likewise sends note off 60 first, then program 0, without opening again.
    EXPECT_EQ(midi.log, (QStringList{QStringLiteral("note off 60"), QStringLiteral("program 0")}));
    EXPECT_EQ(stored("Sons"), QStringLiteral("2"));

    // An empty answer from the beep closes the output and saves no sound. The note silenced is
    // the last one started, still the K of the musical sound.
    midi.log.clear();
    boxes.inputs = {QString()};
    sounds.mnuSom_Click(true);
    EXPECT_EQ(midi.log, (QStringList{QStringLiteral("note off 60"), QStringLiteral("close")}));
    EXPECT_EQ(sounds.mode(), KeySounds::Mode::None);
    EXPECT_EQ(stored("Sons"), QStringLiteral("1"));

    // No sound: no note, no silencing, nothing closed twice.
    midi.log.clear();
    // With mode None, key presses, silencing and a further switch-off send nothing, so close is
    // not sent twice.
    sounds.keyDown(kK);
    sounds.keyUp(kK);
    sounds.silenceNote();
    sounds.mnuSemSom_Click();
    EXPECT_EQ(midi.log, QStringList());
}

// The output refuses to open, so after finishOpening the mode is None whatever was chosen. A menu
// choice shows one exclamation box and no instrument question, a restore shows nothing; the stored
// Sons stays and later key presses send nothing.
TEST_F(KeySoundsTest, OutputThatDoesNotOpenLeavesNoSoundAndSpeaksOnlyToAVisibleWindow)
{
    struct Case {
        const char* name;
        QString storedSons;
        std::function<void(KeySounds&)> choose;
        bool message;
    };
    const Case cases[] = {
        {"beep from the menu", QStringLiteral("3"), [](KeySounds& s) { s.mnuBeep_Click(true); }, true},
        {"musical from the menu", QStringLiteral("2"), [](KeySounds& s) { s.mnuSom_Click(true); }, true},
        {"beep restored at load", QStringLiteral("2"), [](KeySounds& s) { s.restore(); }, false},
        {"musical restored at load", QStringLiteral("3"), [](KeySounds& s) { s.restore(); }, false},
    };
    midi.opens = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store("Sons", c.storedSons);
        boxes.shown.clear();
        boxes.inputs = {QStringLiteral("5")};

        c.choose(sounds);
        // finishOpening completes any open restore left in the background, so both kinds of choice
        // are judged after the output has answered.
        midi.finishOpening();

        EXPECT_EQ(sounds.mode(), KeySounds::Mode::None);
        if (c.message) {
            ASSERT_EQ(boxes.shown.size(), 1) << "no question when the output did not open";
            EXPECT_EQ(boxes.shown[0].text,
                      QStringLiteral("Error while trying to access MIDI resource of your Sound Card"));
            EXPECT_EQ(boxes.shown[0].icon, MessageBoxes::Icon::Exclamation);
        } else {
            EXPECT_TRUE(boxes.shown.isEmpty());
        }
        EXPECT_EQ(stored("Sons"), c.storedSons) << "the stored choice stays for the next start";
        midi.log.clear();
        sounds.keyDown(kK);
        sounds.silenceNote();
        EXPECT_EQ(midi.log, QStringList());
    }
}

// The box about the sound says why the output did not open, in the user's language.
TEST_F(KeySoundsTest, OutputThatDoesNotOpenSaysWhy)
{
    // The reason the output gives is appended after a blank line to the failure text, in the
    // language set through Idioma; an empty reason leaves the failure text alone.
    struct Case {
        const char* name;
        int language;
        QString reason;
        QString told;
    };
    const std::vector<Case> cases{
        {"no device, English", 2, FailureReasons::kNoSoundDevice,
         QStringLiteral("No sound device could be opened.")},
        {"no synthesizer, Spanish", 3, FailureReasons::kNoSynthesizer,
         QStringLiteral("El sintetizador FluidSynth no está instalado.")},
        {"the output cannot tell", 1, QString(), QString()},
    };
    midi.opens = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.Idioma = c.language;
        midi.failureReason = c.reason;
        boxes.shown.clear();
        sounds.mnuBeep_Click(true);
        ASSERT_EQ(boxes.shown.size(), 1);
        // The expected text is read from the same table after Idioma changed, so it follows the
        // case's language.
        const QString failed = messages.TextoRecurso(9);
        EXPECT_EQ(boxes.shown[0].text,
                  c.told.isEmpty() ? failed : failed + QStringLiteral("\r\n\r\n") + c.told);
    }
}

// restore sends beep's open and program at once, but for musical, including a missing Sons, only
// starts a background open and sends the program after finishOpening. The instrument is read as
// typed; out of 0 to 127 or not a number gives program 0. Sons 1 or an unknown value sends
// nothing, and nothing is written back.
TEST_F(KeySoundsTest, LoadRestoresTheStoredSoundWithoutWaitingForTheOutput)
{
    struct Case {
        const char* name;
        QString sons;
        QString instrument;
        QStringList beforeOpened;
        QStringList afterOpened;
        KeySounds::Mode mode;
    };
    using M = KeySounds::Mode;
    const QString bg = QStringLiteral("open in background");
    const Case cases[] = {
        {"none", QStringLiteral("1"), {}, {}, {}, M::None},
        {"beep", QStringLiteral("2"), {}, {QStringLiteral("open"), QStringLiteral("program 0")}, {}, M::Beep},
        {"musical",
         QStringLiteral("3"),
         QStringLiteral("19"),
         {bg},
         {QStringLiteral("program 19")},
         M::Musical},
        {"musical, nothing stored", {}, {}, {bg}, {QStringLiteral("program 0")}, M::Musical},
        {"musical, instrument kept as typed",
         QStringLiteral("3"),
         QStringLiteral("050"),
         {bg},
         {QStringLiteral("program 50")},
         M::Musical},
        // A stored instrument out of range cannot reach the message's other bytes.
        {"musical, instrument 200",
         QStringLiteral("3"),
         QStringLiteral("200"),
         {bg},
         {QStringLiteral("program 0")},
         M::Musical},
        {"musical, instrument 256",
         QStringLiteral("3"),
         QStringLiteral("256"),
         {bg},
         {QStringLiteral("program 0")},
         M::Musical},
        {"musical, instrument -5",
         QStringLiteral("3"),
         QStringLiteral("-5"),
         {bg},
         {QStringLiteral("program 0")},
         M::Musical},
        {"musical, instrument a word",
         QStringLiteral("3"),
         QStringLiteral("harp"),
         {bg},
         {QStringLiteral("program 0")},
         M::Musical},
        {"any other value", QStringLiteral("4"), {}, {}, {}, M::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.DeleteSetting(QStringLiteral("Configura"), QStringLiteral("Sons"));
        settings.DeleteSetting(QStringLiteral("Configura"), QStringLiteral("Instrumento"));
        // An empty field in a case leaves the setting absent rather than stored empty.
        if (!c.sons.isEmpty())
            store("Sons", c.sons);
        if (!c.instrument.isEmpty())
            store("Instrumento", c.instrument);
        options.load();
        RecordingMidiOut out;
        KeySounds restored(out, boxes, messages, options);

        restored.restore();
        EXPECT_EQ(out.log, c.beforeOpened);
        out.log.clear();
        out.finishOpening();
        EXPECT_EQ(out.log, c.afterOpened);
        EXPECT_EQ(restored.mode(), c.mode);
        for (const QString& sent : out.log)
            EXPECT_TRUE(sent.startsWith(QStringLiteral("program "))) << sent.toStdString();
        // Masking the second byte with 0xFF and with 0x7F agrees only when its top bit is clear,
        // so every data byte stays within 0 to 127.
        for (quint32 message : out.sent)
            EXPECT_EQ(message >> 8 & 0xFF, message >> 8 & 0x7F) << "data byte above 127";
        EXPECT_EQ(settings.GetSetting(QStringLiteral("Configura"), QStringLiteral("Sons"),
                                      QStringLiteral("<missing>")),
                  c.sons.isEmpty() ? QStringLiteral("<missing>") : c.sons)
            << "the load writes nothing";
    }
}

// Switching sound off before the background open completes closes the output once it opens, and
// the mode stays None. In a second instance a beep chosen meanwhile waits for that open, then
// opens, selects program 0 and stays in beep mode.
TEST_F(KeySoundsTest, AChoiceMadeWhileTheOutputStillOpensInTheBackgroundStands)
{
    store("Sons", QStringLiteral("3"));
    sounds.restore();
    sounds.mnuSemSom_Click(); // no sound chosen before the output has opened
    midi.finishOpening();
    EXPECT_EQ(midi.log, (QStringList{QStringLiteral("open in background"), QStringLiteral("close")}));
    EXPECT_EQ(sounds.mode(), KeySounds::Mode::None);

    // The beep chosen meanwhile waits for the same output and keeps it.
    RecordingMidiOut out;
    KeySounds other(out, boxes, messages, options);
    other.restore();
    other.mnuBeep_Click(true);
    out.finishOpening();
    EXPECT_EQ(out.log, (QStringList{QStringLiteral("open in background"), QStringLiteral("open"),
                                    QStringLiteral("program 0")}));
    EXPECT_EQ(other.mode(), KeySounds::Mode::Beep);
}

// close sends nothing while no sound is on; after musical mode it closes the output and leaves the
// mode None.
TEST_F(KeySoundsTest, UnloadClosesTheOutputOnlyWhenASoundIsOn)
{
    sounds.close();
    EXPECT_EQ(midi.log, QStringList());
    musical();
    sounds.close();
    EXPECT_EQ(midi.log, QStringList{QStringLiteral("close")});
    EXPECT_EQ(sounds.mode(), KeySounds::Mode::None);
}

} // namespace

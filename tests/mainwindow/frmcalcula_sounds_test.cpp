/*
 * Checks that the main window's key sounds follow the stored sound choice, and that anything
 * taking focus from a held key stops its note first. Each load builds a new KeySounds over a
 * RecordingMidiOut and LoggedBoxes that both write into one shared log, so a test checks MIDI
 * events and boxes in the order they happened. SilencingMessageBoxes wraps the logged boxes and
 * reaches the current KeySounds through Hooks, which reads the sounds pointer at each call, so the
 * hooks stay valid when a reload replaces the KeySounds object. Loading only starts the MIDI open;
 * finishOpening completes it, so openWithSounds calls it before any key is sent.
 */
#include "windowfixture.h"

#include "core/keysounds.h"
#include "core/silencingmessageboxes.h"
#include "mainwindow/toolwindows.h"
#include "support/fakeprogramlauncher.h"
#include "support/recordingmidiout.h"

#include <QKeyEvent>

namespace
{

// Boxes that write themselves into the MIDI output's log, so the order of notes and boxes shows.
class LoggedBoxes : public FakeMessageBoxes
{
public:
    // The log is held by reference, so it must outlive the boxes; the fixture declares it before
    // them for that reason.
    explicit LoggedBoxes(QStringList& log) : m_log(log) {}
    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override
    {
        m_log << QStringLiteral("box: ") + text;
        // Delegating keeps the fake's queued answers and recorded boxes working, while the log
        // also gets the line.
        return FakeMessageBoxes::show(text, buttons, icon, title);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override
    {
        // Only the prompt's first line, up to the first carriage return, is logged, so
        // expectations need not carry the rest of the prompt.
        m_log << QStringLiteral("input: ") + prompt.section(QLatin1Char('\r'), 0, 0);
        return FakeMessageBoxes::inputBox(prompt, title, defaultText);
    }

private:
    QStringList& m_log;
};

// The window with the key sounds of the run and the boxes the composition root hands out.
class WindowSoundsTest : public WindowFixture
{
protected:
    WindowSoundsTest()
    {
        // The fixture's service slots point at these members before any load, so services() hands
        // them to every window built here.
        launcher = &programs;
        urls = &links;
        windowBoxes = &silencing;
    }

    // As load(), with key sounds over this load's options.
    frmCalcula& loadWithSounds()
    {
        // The old window goes first, so no window is left while its options and sounds are
        // replaced.
        window.reset();
        options = std::make_unique<Options>(*settings);
        options->load();
        // The sounds are built over the options just loaded, so setting() calls made before the
        // load decide the stored sound.
        sounds = std::make_unique<KeySounds>(midi, logged, *messages, *options);
        keySounds = sounds.get();
        window = std::make_unique<frmCalcula>(services());
        // Form_Load starts the MIDI open without waiting for it; see the first test.
        window->Form_Load();
        return *window;
    }
    frmCalcula& openWithSounds()
    {
        loadWithSounds();
        // Completing the pending open here puts the stored sound in effect before the window
        // shows.
        midi.finishOpening();
        window->show();
        window->activateWindow();
        // The window must be active so that focus later moving away can stop a note, as the tests
        // below rely on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // The checked item of the sound submenu.
    QString soundMark() const
    {
        QStringList checked;
        // Each checked item is added, so two marks at once show as a comma-joined pair and no mark
        // gives an empty string.
        for (const char* name : {"mnuSemSom", "mnuBeep", "mnuSom"}) {
            if (item(QString::fromLatin1(name))->isChecked())
                checked << QString::fromLatin1(name);
        }
        return checked.join(QLatin1Char(','));
    }

    void key(QEvent::Type type, Qt::Key qtKey, const QString& text, bool autoRepeat = false)
    {
        QKeyEvent event(type, qtKey, Qt::NoModifier, text, autoRepeat);
        // sendEvent delivers at once, so the log is complete when key() returns.
        QApplication::sendEvent(window.get(), &event);
    }

    // Declared before midi and logged, which hold it by reference, so it is built before them and
    // destroyed after them.
    QStringList log;
    RecordingMidiOut midi{log};
    LoggedBoxes logged{log};
    // Replaced on every load; Hooks reads it at each call, not at construction.
    std::unique_ptr<KeySounds> sounds;
    // Forwards to the sounds made by each load.
    struct Hooks : KeySoundHooks {
        WindowSoundsTest* test;
        explicit Hooks(WindowSoundsTest* t) : test(t) {}
        void keyDown(int code) override { test->sounds->keyDown(code); }
        void keyUp(int code) override { test->sounds->keyUp(code); }
        void silenceNote() override { test->sounds->silenceNote(); }
    } hooks{this};
    // The boxes the window gets: the expectations below show a note off logged before each box or
    // input line.
    SilencingMessageBoxes silencing{logged, hooks};
    FakeProgramLauncher programs;
    FakeUrlOpener links;
};

TEST_F(WindowSoundsTest, StoredMusicalSoundComesOnceItsOutputHasOpenedAndAHeldKeySoundsOnce)
{
    setting(QStringLiteral("Sons"), QStringLiteral("3"));
    setting(QStringLiteral("Instrumento"), QStringLiteral("19"));
    loadWithSounds();
    // After the load only the background open is logged, and no sound item is marked yet.
    EXPECT_EQ(log, QStringList{QStringLiteral("open in background")}) << "the load does not wait";
    EXPECT_EQ(soundMark(), QStringLiteral("mnuSemSom"));
    log.clear();
    // Completing the open sets the stored program and only then marks mnuSom.
    midi.finishOpening();
    EXPECT_EQ(log, QStringList{QStringLiteral("program 19")});
    EXPECT_EQ(soundMark(), QStringLiteral("mnuSom"));

    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    log.clear();
    key(QEvent::KeyPress, Qt::Key_D, QStringLiteral("d"));
    // The desktop repeats a held key as releases and presses marked as repeats.
    for (int i = 0; i < 3; ++i) {
        key(QEvent::KeyRelease, Qt::Key_D, QStringLiteral("d"), true);
        key(QEvent::KeyPress, Qt::Key_D, QStringLiteral("d"), true);
    }
    key(QEvent::KeyRelease, Qt::Key_D, QStringLiteral("d"));
    // Three repeated release and press pairs still give a single note on for the whole hold.
    EXPECT_EQ(log, (QStringList{QStringLiteral("note on 52"), QStringLiteral("note off 52"),
                                QStringLiteral("note off 52")}));

    log.clear();
    window->unload();
    // Unloading closes the MIDI output.
    EXPECT_EQ(log, QStringList{QStringLiteral("close")});
}

TEST_F(WindowSoundsTest, EveryBoxStopsTheSoundingNoteBeforeItComesUp)
{
    setting(QStringLiteral("Sons"), QStringLiteral("3"));
    openWithSounds();
    log.clear();
    key(QEvent::KeyPress, Qt::Key_K, QStringLiteral("k")); // held down while the box comes
    item(QStringLiteral("mnuWindows"))->trigger();         // no calculator installed: a message
    // The note off is logged before the box's line, while the key is still held.
    EXPECT_EQ(log, (QStringList{QStringLiteral("note on 60"), QStringLiteral("note off 60"),
                                QStringLiteral("box: The system calculator was not found")}));
}

TEST_F(WindowSoundsTest, PrintingStopsTheSoundingNoteBeforeTheTapeGoesOut)
{
    FakePrintTarget paper;
    // Printing writes into the same log, so its place between the note offs shows.
    paper.whilePrinting = [this] { log << QStringLiteral("printing"); };
    printer = &paper;
    setting(QStringLiteral("Sons"), QStringLiteral("3"));
    openWithSounds();
    log.clear();
    key(QEvent::KeyPress, Qt::Key_K, QStringLiteral("k")); // held down while the tape prints
    item(QStringLiteral("mnuImprimir(1)"))->trigger();
    // The box then stops the last note once more, as every box does.
    EXPECT_EQ(log, (QStringList{QStringLiteral("note on 60"), QStringLiteral("note off 60"),
                                QStringLiteral("printing"), QStringLiteral("note off 60"),
                                QStringLiteral("box: Sent to printer")}));
}

// The cheque's item stops the note before anything else, the value's check and the cheque.
TEST_F(WindowSoundsTest, TheChequeItemStopsTheSoundingNoteFirst)
{
    // Tool windows whose only logging item is the cheque, so the log shows what comes before it.
    struct ChequeWindow : ToolWindows {
        explicit ChequeWindow(QStringList& log) : log(log) {}
        void mnuJuro_Click(QWidget*, CalculatorPort&) override {}
        void mnuData_Click(QWidget*, CalculatorPort&) override {}
        void mnuCheque_Click(QWidget*, CalculatorPort&) override { log << QStringLiteral("cheque"); }
        QStringList& log;
    } cheque(log);
    toolWindows = &cheque;
    values.Idioma = 1;
    setting(QStringLiteral("Sons"), QStringLiteral("3"));
    openWithSounds();
    log.clear();
    key(QEvent::KeyPress, Qt::Key_K, QStringLiteral("k"));
    item(QStringLiteral("mnuCheque"))->trigger();
    EXPECT_EQ(log, (QStringList{QStringLiteral("note on 60"), QStringLiteral("note off 60"),
                                QStringLiteral("cheque")}));
}

TEST_F(WindowSoundsTest, AnotherWindowOfTheProgramComingUpStopsTheSoundingNote)
{
    setting(QStringLiteral("Sons"), QStringLiteral("3"));
    openWithSounds();
    log.clear();
    key(QEvent::KeyPress, Qt::Key_L, QStringLiteral("l"));
    // A plain widget taking activation makes the calculator lose it; the note stops with no key
    // release.
    QWidget tool;
    tool.show();
    tool.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
    EXPECT_EQ(log, (QStringList{QStringLiteral("note on 62"), QStringLiteral("note off 62")}));
}

TEST_F(WindowSoundsTest, SoundItemsSwitchTheSoundAndTheirMarksFollowIt)
{
    setting(QStringLiteral("Sons"), QStringLiteral("1"));
    openWithSounds();
    EXPECT_EQ(soundMark(), QStringLiteral("mnuSemSom"));

    item(QStringLiteral("mnuBeep"))->trigger();
    // The first choice of mnuBeep opens the output and sets program 0, and the choice is stored as
    // Sons 2.
    EXPECT_EQ(log, (QStringList{QStringLiteral("open"), QStringLiteral("program 0")}));
    EXPECT_EQ(soundMark(), QStringLiteral("mnuBeep"));
    EXPECT_EQ(setting(QStringLiteral("Sons")), QStringLiteral("2"));

    log.clear();
    // Queued answers: 130 lies outside 0 to 127, so the prompt comes again and 73 is taken.
    logged.inputs = {QStringLiteral("130"), QStringLiteral("73")};
    item(QStringLiteral("mnuSom"))->trigger();
    // The note off comes before the first input box, as before every box.
    EXPECT_EQ(log, (QStringList{QStringLiteral("note off 36"),
                                QStringLiteral("input: Enter an instrument number from 0 to 127."),
                                QStringLiteral("input: Enter an instrument number from 0 to 127."),
                                QStringLiteral("program 73")}));
    EXPECT_EQ(soundMark(), QStringLiteral("mnuSom"));
    EXPECT_EQ(setting(QStringLiteral("Instrumento")), QStringLiteral("73"));

    // Choosing the checked item again keeps it checked.
    item(QStringLiteral("mnuSemSom"))->trigger();
    item(QStringLiteral("mnuSemSom"))->trigger();
    EXPECT_EQ(soundMark(), QStringLiteral("mnuSemSom"));
    EXPECT_EQ(setting(QStringLiteral("Sons")), QStringLiteral("1"));

    // No sound device: the message, and no sound.
    midi.opens = false;
    log.clear();
    item(QStringLiteral("mnuSom"))->trigger();
    EXPECT_EQ(
        log,
        (QStringList{QStringLiteral("open"),
                     QStringLiteral("box: Error while trying to access MIDI resource of your Sound Card")}));
    EXPECT_EQ(soundMark(), QStringLiteral("mnuSemSom"));
}

TEST_F(WindowSoundsTest, ASecondWindowIsSoundlessAndLeavesTheStoredSoundAlone)
{
    // Sons 2 is stored, yet the window marked as instance 2 opens no output and sounds no key.
    setting(QStringLiteral("Sons"), QStringLiteral("2"));
    values.instanceMark = QStringLiteral("2");
    openWithSounds();
    key(QEvent::KeyPress, Qt::Key_K, QStringLiteral("k"));
    key(QEvent::KeyRelease, Qt::Key_K, QStringLiteral("k"));
    EXPECT_EQ(log, QStringList());
    EXPECT_EQ(soundMark(), QStringLiteral("mnuSemSom"));
}

} // namespace

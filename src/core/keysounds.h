#pragma once

#include "core/keysoundhooks.h"

#include <QObject>
#include <QString>

#include <optional>

class MessageBoxes;
class MessageTable;
class MidiOut;
class Options;

// The main window's key sounds: none, a beep (note 99 of instrument 0) on every key, or a
// musical note per key, so that the letter and digit rows play the white keys of a piano over
// five octaves in the chosen instrument. All of it is MIDI short messages on channel 4.
//
// The menu handlers and the load's restore keep the options "Sons" ("1" none, "2" beep,
// "3" musical) and "Instrumento" (0..127, kept as typed); the key handlers and every message
// box (KeySoundHooks) drive the notes.
class KeySounds : public QObject, public KeySoundHooks
{
    Q_OBJECT
public:
    // The checked item of the sound submenu: mnuSemSom, mnuBeep or mnuSom.
    enum class Mode { None, Beep, Musical };
    static constexpr int kBeepStep = 63; // note 99

    KeySounds(MidiOut& midi, MessageBoxes& boxes, const MessageTable& messages, Options& options,
              QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    // The scale step of the note last started (UltimaTecla) and the key whose note is sounding,
    // 0 once it was released (TeclaAnterior).
    int ultimaTecla() const { return m_ultimaTecla; }
    int teclaAnterior() const { return m_teclaAnterior; }

    // The first window's load: "1" none, "2" beep (the window not yet visible: nothing is
    // asked, shown or saved), "3" musical once the output has opened in the background, so
    // the window never waits for it; an output that does not open leaves the window
    // soundless without a word. Any other stored value: no sound.
    void restore();

    void mnuSemSom_Click();
    void mnuBeep_Click(bool windowVisible);
    void mnuSom_Click(bool windowVisible);

    // The window unloads: the output closes.
    void close();

    // KeySoundHooks
    void keyDown(int keyCode) override;
    void keyUp(int keyCode) override;
    void silenceNote() override;

    // The scale step (0..64) a key code plays, if any: the MIDI note is the step + 36.
    static std::optional<int> stepOf(int keyCode);
    // An instrument answer the question accepts: a number from 0 to 127.
    static bool isInstrument(const QString& text);
    // The program number a stored or typed instrument sends: its whole part; anything that is
    // not a number from 0 to 127 sends 0, so it can never spill into another MIDI message.
    static int programOf(const QString& text);

Q_SIGNALS:
    void modeChanged(KeySounds::Mode mode);

private:
    void setMode(Mode mode);
    void send(quint32 message);
    void openFailed(bool windowVisible);

    MidiOut& m_midi;
    MessageBoxes& m_boxes;
    const MessageTable& m_messages;
    Options& m_options;
    Mode m_mode = Mode::None;
    int m_ultimaTecla = 0;
    int m_teclaAnterior = 0;
    // Counts the menu's choices, so a background open that ends after one is not applied.
    int m_choices = 0;
    bool m_openingInBackground = false;
};

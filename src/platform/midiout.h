#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// The MIDI output the key sounds play through: opened, sent short messages (status + data1 *
// 256 + data2 * 65536, see MidiMessages), closed. The real one is a software synthesizer in
// the program; tests record the messages.
class MidiOut
{
public:
    virtual ~MidiOut() = default;

    // Opens the output and waits until it can sound; false when there is no synthesizer, no
    // sound font or no sound device. Opening an open output changes nothing and answers true.
    virtual bool open() = 0;
    // Opens the output without waiting: opened is called later, on the calling thread's event
    // loop, with what open() would have answered. The first window uses it so that it never
    // waits for the sound font.
    virtual void openInBackground(std::function<void(bool)> opened) = 0;
    // Silences every note and closes the output; nothing for a closed one.
    virtual void close() = 0;
    // Sends one short message; nothing for a closed output or a message it does not play.
    virtual void shortMessage(quint32 message) = 0;
    // Why the last open failed, in this program's own words (see FailureReasons); empty when it
    // did not fail or the output cannot tell.
    virtual QString failure() const { return {}; }
};

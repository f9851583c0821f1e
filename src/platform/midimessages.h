#pragma once

#include <QtGlobal>

// The short messages of the key sounds, all on MIDI channel 4 (status low nibble 3), packed as
// the status byte + data1 * 256 + data2 * 65536.
namespace MidiMessages
{

constexpr quint8 kChannel = 3; // channel 4 counted from 0
constexpr quint8 kNoteOnStatus = 0x90 | kChannel;
constexpr quint8 kProgramChangeStatus = 0xC0 | kChannel;
constexpr quint8 kVelocity = 120;
constexpr int kLowestNote = 36; // scale step 0

constexpr quint32 pack(quint8 status, quint8 data1, quint8 data2 = 0)
{
    return quint32(status) | quint32(data1) << 8 | quint32(data2) << 16;
}

// The key note of a scale step (0..64) sounds at note step + 36.
constexpr quint32 noteOn(int step)
{
    return pack(kNoteOnStatus, quint8(step + kLowestNote), kVelocity);
}
// The note's end is a note on of velocity 0.
constexpr quint32 noteOff(int step)
{
    return pack(kNoteOnStatus, quint8(step + kLowestNote), 0);
}
constexpr quint32 programChange(int instrument)
{
    return pack(kProgramChangeStatus, quint8(instrument));
}

constexpr quint8 status(quint32 message)
{
    return quint8(message & 0xFF);
}
constexpr quint8 data1(quint32 message)
{
    return quint8(message >> 8 & 0xFF);
}
constexpr quint8 data2(quint32 message)
{
    return quint8(message >> 16 & 0xFF);
}

} // namespace MidiMessages

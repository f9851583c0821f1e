#pragma once

#include "platform/midimessages.h"
#include "platform/midiout.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// A MIDI output that plays nothing and writes down what it is asked, in a readable form:
// "open", "close", "note on 52", "note off 52", "program 19". A shared log lets a test see the
// order of notes and boxes. Opening fails while `opens` is false; an open in the background
// waits until the test calls finishOpening().
class RecordingMidiOut : public MidiOut
{
public:
    RecordingMidiOut() : log(ownLog) {}
    explicit RecordingMidiOut(QStringList& sharedLog) : log(sharedLog) {}

    bool open() override
    {
        log << QStringLiteral("open");
        isOpen = isOpen || opens;
        return opens;
    }
    void openInBackground(std::function<void(bool)> opened) override
    {
        log << QStringLiteral("open in background");
        waiting.push_back(std::move(opened));
    }
    // Ends the background opens, as the output's thread would once the sound font is loaded.
    void finishOpening()
    {
        isOpen = isOpen || opens;
        const std::vector<std::function<void(bool)>> calls = std::exchange(waiting, {});
        for (const std::function<void(bool)>& opened : calls)
            opened(isOpen);
    }
    void close() override
    {
        log << QStringLiteral("close");
        isOpen = false;
    }
    QString failure() const override { return failureReason; }
    void shortMessage(quint32 message) override
    {
        sent.push_back(message);
        log << (isOpen ? describe(message) : QStringLiteral("closed: ") + describe(message));
    }

    static QString describe(quint32 message)
    {
        const int status = MidiMessages::status(message);
        const int data1 = MidiMessages::data1(message);
        const int data2 = MidiMessages::data2(message);
        if (status == MidiMessages::kNoteOnStatus && data2 == MidiMessages::kVelocity)
            return QStringLiteral("note on %1").arg(data1);
        if (status == MidiMessages::kNoteOnStatus && data2 == 0)
            return QStringLiteral("note off %1").arg(data1);
        if (status == MidiMessages::kProgramChangeStatus && data2 == 0)
            return QStringLiteral("program %1").arg(data1);
        return QStringLiteral("message 0x%1").arg(message, 6, 16, QLatin1Char('0'));
    }

    QStringList ownLog;
    QStringList& log;
    std::vector<quint32> sent; // the packed messages as they were sent
    bool opens = true;
    QString failureReason; // what failure() answers
    bool isOpen = false;
    std::vector<std::function<void(bool)>> waiting;
};

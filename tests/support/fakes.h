#pragma once

#include "platform/beeper.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/powermanager.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>

// Stand-ins for the clipboard and the clock that tests set and read directly.
class FakeClipboard : public Clipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }
    void clear() override { m_text.clear(); }

private:
    QString m_text;
};

class FakeClock : public Clock
{
public:
    FakeClock(QDate today, QTime now) : date(today), time(now) {}

    QDate today() const override { return date; }
    QTime now() const override { return time; }

    QDate date;
    QTime time;
};

// Counts the beeps.
class FakeBeeper : public Beeper
{
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// Records the power-offs asked for and answers with `answer`; the real power manager is never
// reached from a test.
class FakePowerManager : public PowerManager
{
public:
    Result powerOff() override
    {
        ++calls;
        if (onCall)
            onCall();
        return answer;
    }
    int calls = 0;
    Result answer{true, {}};
    std::function<void()> onCall;
};

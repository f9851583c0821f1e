#pragma once

#include "platform/clipboard.h"
#include "platform/clock.h"

#include <QDate>
#include <QString>
#include <QTime>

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

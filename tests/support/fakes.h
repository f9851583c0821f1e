#pragma once

#include "platform/clipboard.h"
#include "platform/clock.h"

#include <QDate>
#include <QString>
#include <QTime>

// Stand-ins for the clipboard and the clock that tests set and read directly.
// The clipboard signals a change as the desktop's does, for this program's writes too;
// copyFromOtherProgram() plays a copy made elsewhere.
class FakeClipboard : public Clipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString& text) override
    {
        m_text = text;
        m_formats = QStringList{QStringLiteral("text/plain")};
        m_ours = true;
        emit changed();
    }
    void clear() override
    {
        m_text.clear();
        m_formats.clear();
        m_ours = false;
        emit changed();
    }
    bool ownedByUs() const override { return m_ours; }
    QStringList formats() const override { return m_formats; }

    void copyFromOtherProgram(const QString& text, const QStringList& extraFormats = {})
    {
        m_text = text;
        m_formats = QStringList{QStringLiteral("text/plain")} + extraFormats;
        m_ours = false;
        emit changed();
    }

private:
    QString m_text;
    QStringList m_formats;
    bool m_ours = false;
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

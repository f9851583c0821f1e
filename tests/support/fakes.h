#pragma once

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "support/printers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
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

// Records every box, input boxes included (with OkCancel and no icon), and answers from a
// script: the scripted answers first, then `answer`; the scripted inputs first, then `input`.
class FakeMessageBoxes : public MessageBoxes
{
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
    };

    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title = {}) override
    {
        shown.append({text, buttons, icon, title});
        return answers.isEmpty() ? answer : answers.takeFirst();
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& = {}) override
    {
        shown.append({prompt, Buttons::OkCancel, Icon::None, title});
        return inputs.isEmpty() ? input : inputs.takeFirst();
    }

    // The texts of the boxes shown so far, in order.
    QStringList texts() const
    {
        QStringList all;
        for (const Shown& s : shown)
            all.append(s.text);
        return all;
    }

    QList<Shown> shown;
    QList<Answer> answers;
    Answer answer = Answer::Ok;
    QStringList inputs;
    QString input;
};

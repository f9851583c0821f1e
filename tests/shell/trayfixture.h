#pragma once

#include "platform/messageboxes.h"
#include "platform/rawregistry.h"
#include "platform/settingsstore.h"
#include "shell/trayservices.h"
#include "support/fakes.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// Message and input boxes that answer from a script and record what they showed. whileOpen runs
// while a box is "open", as the program's timers run while a real modal box is up.
class ScriptedBoxes : public MessageBoxes
{
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
    };
    struct Asked {
        QString prompt;
        QString title;
        QString defaultText;
    };

    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& = {}) override
    {
        shown.push_back({text, buttons, icon});
        if (whileOpen)
            whileOpen();
        if (answers.empty())
            return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override
    {
        asked.push_back({prompt, title, defaultText});
        if (inputs.empty())
            return {};
        const QString input = inputs.front();
        inputs.pop_front();
        return input;
    }

    std::vector<Shown> shown;
    std::vector<Asked> asked;
    std::deque<Answer> answers;
    std::deque<QString> inputs;
    std::function<void()> whileOpen;
};

// The tray window's outside world, all fakes, on the given settings store.
struct FakeTrayServices {
    explicit FakeTrayServices(SettingsStore& settings)
        : registry(settings, QStringLiteral("Software\\Quorvela"))
    {
    }

    FakeClock clock{QDate(2026, 12, 12), QTime(9, 0)};
    ScriptedBoxes boxes;
    FakeBeeper beeper;
    FakePowerManager power;
    RawRegistry registry;
    TrayServices services{clock, boxes, beeper, power, registry};
};

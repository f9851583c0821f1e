#pragma once

#include "core/calculatormodel.h"
#include "core/keypadview.h"
#include "core/keysoundhooks.h"
#include "core/silencingmessageboxes.h"
#include "platform/appvalues.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"
#include "platform/numbertext.h"
#include "support/fakes.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

class FakeKeypad : public KeypadView
{
public:
    void setKeyValue(const QString& keyName, bool pressed) override { values.insert(keyName, pressed); }
    void setKeyEnabled(const QString& keyName, bool enabled) override { enabled_.insert(keyName, enabled); }

    QHash<QString, bool> values;
    QHash<QString, bool> enabled_;
};

class FakeSounds : public KeySoundHooks
{
public:
    void keyDown(int keyCode) override { downs.append(keyCode); }
    void keyUp(int keyCode) override { ups.append(keyCode); }
    void silenceNote() override { ++silenced; }

    QList<int> downs;
    QList<int> ups;
    int silenced = 0;
};

// A calculator on a decimal-comma locale, its tape freshly cleared on 15/03/2024.
class EngineTest : public ::testing::Test
{
protected:
    static constexpr const char* kHeader = " 15/03/2024 ==============";
    static constexpr const char* kEnd = " =========================";

    EngineTest()
        : messages(values, QStringLiteral("4\t2\tCalculation's list is full.||Do you want to erase all the "
                                          "calculations of the list?\n"))
    {
        // Unless a test says otherwise, every question is answered No.
        boxes.answer = MessageBoxes::Answer::No;
        reset();
    }

    static AppValues makeValues()
    {
        AppValues v;
        v.SepDecimal = QStringLiteral(",");
        v.FormatoData = QStringLiteral("dd/mm/yyyy");
        v.Idioma = 2;
        return v;
    }

    // A fresh calculator with the given number format and Enter function, tape cleared.
    void reset(int format = 0, bool enterAdds = false)
    {
        clipboard.clear();
        boxes.shown.clear();
        keypad.values.clear();
        model =
            std::make_unique<CalculatorModel>(values, messages, numbers, clipboard, silencingBoxes, clock);
        model->setKeypadView(&keypad);
        model->setKeySoundHooks(&sounds);
        model->mnuNumeral_Click(format);
        model->setEnterAdds(enterAdds);
        model->mnuLimpar_Click();
    }

    // Types keys as on the keyboard: "\n" is Enter, anything else its own character.
    void type(const char* keys)
    {
        for (const char* k = keys; *k; ++k)
            model->typeKey(*k == '\n' ? 13 : static_cast<unsigned char>(*k));
    }

    // The tape's lines below the date header, without their CR LF.
    QStringList lines() const
    {
        QStringList all = model->tape().split(QStringLiteral("\r\n"));
        if (!all.isEmpty() && all.last().isEmpty())
            all.removeLast();
        if (!all.isEmpty() && all.first() == QLatin1String(kHeader))
            all.removeFirst();
        return all;
    }

    // An operator line: the value right-aligned in 24 columns, a blank and the marker.
    static QString op(const char* value, const char* marker)
    {
        return QStringLiteral("%1 ").arg(QString::fromUtf8(value), 24) + QString::fromUtf8(marker);
    }
    static QString count(const char* counter)
    {
        return QStringLiteral(" ") + QString::fromUtf8(counter) + QString(22, u' ');
    }
    static QString totalLine(const char* total)
    {
        return QStringLiteral("%1 T").arg(QString::fromUtf8(total), 24);
    }
    static QString end() { return QString::fromLatin1(kEnd); }

    AppValues values = makeValues();
    MessageTable messages;
    NumberText numbers{u',', u'.'};
    FakeClipboard clipboard;
    FakeMessageBoxes boxes;
    FakeClock clock{QDate(2024, 3, 15), QTime(14, 5, 9)};
    FakeKeypad keypad;
    FakeSounds sounds;
    // The boxes as the program hands them out: each stops the key's note first.
    SilencingMessageBoxes silencingBoxes{boxes, sounds};
    std::unique_ptr<CalculatorModel> model;
};

#pragma once

#include "enginefixture.h"

#include <QSignalSpy>

// Message boxes that also keep the title and the default text of each input box.
class TapeBoxes : public FakeMessageBoxes
{
public:
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        inputTitles.append(title);
        inputDefaults.append(defaultText);
        return FakeMessageBoxes::inputBox(prompt, title, defaultText);
    }

    QStringList inputTitles;
    QStringList inputDefaults;
};

// The calculator of EngineTest with the messages of the tape box, a fake backup file, and the
// keypad, sounds and clock fakes it already has.
class TapeTest : public EngineTest
{
protected:
    static constexpr const char* kTable =
        "4\t2\tCalculation's list is full.||Do you want to erase all the calculations of the list?\n"
        "12\t2\tYou can only edit or change calculation list after finishing the current calculation.\n"
        "18\t2\tEnd of search\n"
        "55\t2\tEnter text/number to search through calculation list.\n"
        "56\t2\t Locate on List\n"
        "173\t2\tYour calculation backup file is too large. Please clean some of your old calculations.\n"
        "231\t2\tThe calculation list could not be backed up to:||\\u008D||\\u017D||"
        "Do you want to erase the calculations of the list anyway?\n";

    TapeTest() : tapeMessages(values, QString::fromLatin1(kTable)) { resetTape(); }

    // A fresh calculator (tape cleared, backup option off) with the given format and Enter key.
    void resetTape(int format = 0, bool enterAdds = false)
    {
        clipboard.clear();
        tapeBoxes.shown.clear();
        keypad.values.clear();
        model = std::make_unique<CalculatorModel>(values, tapeMessages, numbers, clipboard,
                                                  silencingTapeBoxes, clock);
        model->setKeypadView(&keypad);
        model->setKeySoundHooks(&sounds);
        model->setBackupFile(&backup);
        model->mnuNumeral_Click(format);
        model->setEnterAdds(enterAdds);
        model->mnuLimpar_Click();
    }

    // Types text into the tape in edit mode at its end, as the box would; "\n" is Enter.
    void typeNote(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            const int caret = static_cast<int>(model->tape().size());
            model->typeInTape(*c == '\n' ? 13 : static_cast<unsigned char>(*c), caret, 0);
        }
    }

    // The tape position of the first occurrence of text; fails the test when it is missing.
    int at(const char* text) const
    {
        const qsizetype index = model->tape().indexOf(QString::fromUtf8(text));
        EXPECT_GE(index, 0) << "no \"" << text << "\" on the tape";
        return static_cast<int>(index);
    }

    static QString header() { return QString::fromLatin1(kHeader) + QStringLiteral("\r\n"); }

    // A closed tape of about `length` characters: the header and blocks of "1.234,56 +" lines.
    static QString longTape(int length)
    {
        QString tape = header();
        while (tape.size() < length)
            tape += op("1.234,56", "+") + QStringLiteral("\r\n");
        tape += end() + QStringLiteral("\r\n");
        return tape;
    }

    FakeAppendFile backup;
    TapeBoxes tapeBoxes;
    SilencingMessageBoxes silencingTapeBoxes{tapeBoxes, sounds};
    MessageTable tapeMessages;
};

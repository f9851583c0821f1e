#pragma once

#include "platform/numbertext.h"

#include <QString>
#include <QtGlobal>

#include <optional>

struct AppValues;
class MessageBoxes;

// An amount written out in Portuguese words, as it goes on a cheque or a promissory note
// ("por extenso"): reais and centavos for a Brazilian user, euros and cêntimos for anyone else.
class AmountInWords
{
public:
    // The texts of the "copy the display in words" menu command.
    struct ClipboardCopy {
        QString clipboardText; // the words between parentheses
        QString message;       // what the information box shows
    };

    static constexpr double kLowest = 0.01;
    static constexpr double kHighest = 999999999999.99;

    // values is read at every call (the currency follows IdLingua); numberText reads the
    // user's texts and formats the amount in the menu command's message; a rejected value is
    // shown on boxes.
    AmountInWords(const AppValues& values, const NumberText& numberText, MessageBoxes& boxes);

    // The words in upper case. currency false leaves out the currency words only, so the text
    // then ends in a blank for the caller to continue. A value that is not a number, or lies
    // outside kLowest..kHighest, gives the empty string after invalidValueMessage() has been
    // shown (exclamation icon, OK).
    QString ConverterExtenso(double value, bool currency) const;
    // value is a number as the user's locale writes it, thousands separators allowed.
    QString ConverterExtenso(const QString& value, bool currency) const;

    // The display's value in words for the clipboard, with the message that confirms it;
    // nullopt when the value was rejected (the rejection has been reported already).
    std::optional<ClipboardCopy> copyForClipboard(const QString& displayText) const;

    // The one rejection message, fixed Portuguese whatever the language.
    static QString invalidValueMessage();

private:
    QString reject() const;
    QString wordsForCents(qint64 cents, bool currency) const;

    const AppValues& m_values;
    NumberText m_numberText;
    MessageBoxes& m_boxes;
};

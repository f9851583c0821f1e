#pragma once

#include <QString>

#include <functional>
#include <optional>

class MessageBoxes;
class MessageTable;
class NumberText;

// What a document's menu item hands its form: the value box's text and the amount in words in
// brackets, which the form keeps in its Tag and lays over its word lines.
struct DocumentHandOff {
    // The cheque's value ends in a blank; the promissory note's does not.
    enum class Document { Cheque, PromissoryNote };

    QString txtValor;
    QString Tag;

    // The display's value checked and put into words, as the document's menu item does it. A
    // value outside 0,01 to 999.999.999.999,99 (or no number at all) shows why and gives
    // nothing; so does a value the words refuse (they have said why themselves). words gives
    // the amount in words with its currency, or the empty text when it refuses the value.
    static std::optional<DocumentHandOff> fromDisplay(Document document, const QString& display,
                                                      const std::function<QString(double)>& words,
                                                      const NumberText& numbers, const MessageTable& messages,
                                                      MessageBoxes& boxes);
    // fromDisplay's first step alone, for a document that asks more before the words: the
    // display's value when a document is written for it; otherwise the box with the limits
    // has been shown.
    static std::optional<double> acceptedValue(const QString& display, const NumberText& numbers,
                                               const MessageTable& messages, MessageBoxes& boxes);
};

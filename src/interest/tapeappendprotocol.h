#pragma once

#include <QString>

// The decisions of the way a tool window appends its block to the main window's tape:
//  1. pending operator "T", entry "0";
//  2. "=" to the key handler unless the tape already ends with a block-end line (needsEquals);
//  3. "=" key shown released;
//  4. when the tape is full (isFull), ask with message group 4 whether to clear it first; the
//     block is appended whatever the answer;
//  5. tape = tape + closed(block); then LimpaTudo.
// The window does the calls; what to decide is here.
class TapeAppendProtocol
{
public:
    // Tapes longer than this are offered for clearing before a block is added.
    static constexpr int kFullLength = 21000;

    // True unless the fourth character from the end is "=", as it is when the tape ends with the
    // block-end line and its CR LF: every other ending still has a calculation to total.
    static bool needsEquals(const QString& tape);

    static bool isFull(const QString& tape) { return tape.size() > kFullLength; }

    // The block followed by CR LF, the block-end line and CR LF.
    static QString closed(const QString& block);
};

#pragma once

#include <QString>

class CalculatorModel;
class Clock;
class MessageBoxes;
class MessageTable;
class NumberText;
struct AppValues;

// The tape's day and the blocks other windows put on it, performed on the calculator:
//  - the start of a day: yesterday's tape comes back; on a new day it is cleared (with its
//    backup record, when that option is on) and the calculation starts afresh, on the same day
//    the calculation comes back too;
//  - the end of a day: the state record (today's date and the open calculation) is written;
//  - a tool window's block (the interest calculators and the tools after them): the pending
//    calculation is finished unless the tape already ends a block, the full tape is offered for
//    clearing, the block goes on closed by the block-end line, and the calculation is cleared;
//  - the grouping summary, which keeps its own order: finish, clear, then append.
// The main window calls these and then shows what the model holds.
class TapeSession
{
public:
    TapeSession(CalculatorModel& model, const AppValues& values, const MessageTable& messages,
                const NumberText& numbers, MessageBoxes& boxes, Clock& clock);

    // The state file of this window: calc<mark>.fita in the program folder.
    QString statePath() const;

    void startDay();
    // False when the record could not be written; the user has then been told why.
    bool endDay();

    // block: the tool's lines, the last one without its CR LF.
    void appendToolBlock(const QString& block);
    // block: the summary, closed by its own block-end line.
    void appendGroupingSummary(const QString& block);

private:
    void finishCalculation();
    QString datePattern() const;

    CalculatorModel& m_model;
    const AppValues& m_values;
    const MessageTable& m_messages;
    const NumberText& m_numbers;
    MessageBoxes& m_boxes;
    Clock& m_clock;
};

#pragma once

#include "core/tapestate.h"

#include <QString>

#include <optional>

class CalculatorModel;
class Clock;
class FileSystem;
class MessageBoxes;
class MessageTable;
class NumberText;
struct AppValues;

// The tape's day and the blocks other windows put on it, performed on the calculator:
//  - the start of a day: yesterday's tape comes back; on a new day it is cleared (with its
//    backup record, when that option is on) and the calculation starts afresh, on the same day
//    the calculation comes back too;
//  - the state record (the date and the open calculation), written at the end of the day and
//    while working;
//  - a tool window's block (the interest calculators and the tools after them): the pending
//    calculation is finished unless the tape already ends a block, the full tape is offered for
//    clearing, the block goes on closed by the block-end line, and the calculation is cleared;
//  - the grouping summary, which keeps its own order: finish, clear, then append.
// The main window calls these and then shows what the model holds.
class TapeSession
{
public:
    // What a failed write of the record tells: a box each time, a box once until a write
    // succeeds again (the saves while working), or only the error output (the process ending).
    enum class OnFailure { Tell, TellOnce, Quiet };

    TapeSession(CalculatorModel& model, const AppValues& values, const MessageTable& messages,
                const NumberText& numbers, MessageBoxes& boxes, Clock& clock, FileSystem& files);

    // The state file of this window: calc<mark>.fita in the program folder.
    QString statePath() const;

    void startDay();
    // Where the record that did not read at the start was put aside, told once. The window
    // tells it once its start is through: a box in the middle of the start would keep the
    // start, and every later start that looks for this copy, waiting on the user.
    void tellKeptAside();
    // Today's date as the record writes it, taken now (the end of the load), while the
    // calendars are surely there.
    void markToday();
    // The tape was cleared down to today's header: the record is today's from now on.
    void tapeCleared() { m_recordDate.reset(); }

    // The record of the calculation as it stands at the end of the day (the model's tape state).
    // False when it could not be written; the user has then been told why.
    bool endDay() { return writeRecord(stateNow(), OnFailure::Tell); }
    bool writeRecord(const TapeState& current, OnFailure onFailure);

    // block: the tool's lines, the last one without its CR LF.
    void appendToolBlock(const QString& block);
    // block: the summary, closed by its own block-end line.
    void appendGroupingSummary(const QString& block);

private:
    void finishCalculation();
    TapeState stateNow() const;
    QString datePattern() const;

    CalculatorModel& m_model;
    const AppValues& m_values;
    const MessageTable& m_messages;
    const NumberText& m_numbers;
    MessageBoxes& m_boxes;
    Clock& m_clock;
    FileSystem& m_files;
    // The date of a record that was not cleared yet (ending during the new-day question keeps
    // yesterday's record as yesterday's).
    std::optional<QString> m_recordDate;
    QString m_todayText; // today's date as the last save wrote it
    QString m_keptAside; // where an unreadable record went at the start, until told
    bool m_failureShown = false;
};

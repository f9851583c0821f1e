#pragma once

#include "core/tapestate.h"
#include "platform/filesystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class NumberText;
struct AppValues;

// The tape state file calc<mark>.fita: one record of seven double-quoted fields separated by
// commas and ended by CR LF, UTF-8 (one written in the other system's code page reads too). A
// double quote inside a field is written doubled, so a quote typed into the tape cannot shift
// the later fields; files written before that read the same.
class TapeStateFile
{
public:
    enum class Status { Ok, Missing, Bad };
    struct ReadResult {
        Status status = Status::Missing;
        TapeState state;
        QString keptAs; // where a bad file was put aside
    };

    // A year's tape is a megabyte: a larger file is no tape state and is put aside unread.
    static constexpr qint64 kMaxBytes = 64 << 20;

    static QString pathFor(const AppValues& values);

    static QByteArray encode(const TapeState& state);
    // The fields of one record; nullopt when the text is not a well-formed record.
    static std::optional<QStringList> parseRecord(const QString& text);

    // What the bytes of a file hold: Ok with the state, Missing when they are empty or blank, Bad
    // when they are not one good record (as read() below says). Touches no file.
    static ReadResult decode(const QByteArray& bytes, const NumberText& numbers);

    // A missing or empty file is Missing. A file that cannot be read, is not exactly seven
    // fields, or whose counter or total is not a number, is Bad: it is renamed to <path>.bad
    // (never lost; one put aside earlier moves on to <path>.bad.1, .bad.2, ...) and the caller
    // starts as on a missing file.
    static ReadResult read(const QString& path, const NumberText& numbers);

    // Writes atomically (a new file, then replace); false with the reason when it failed, and
    // the file as it was. A record larger than read() takes is not written.
    static bool write(const QString& path, const TapeState& state, QString* error,
                      FileSystem& files = FileSystem::local());
};

#include "core/tapestatefile.h"

#include "platform/appvalues.h"
#include "platform/atomicfilewriter.h"
#include "platform/failurereasons.h"
#include "platform/numbertext.h"
#include "platform/userfile.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QLocale>

namespace
{

// A record put aside on an earlier day is somebody's tape too: it moves to the first free
// numbered name instead of being overwritten by the newer one.
void keepEarlierAside(const QString& aside)
{
    if (!QFile::exists(aside))
        return;
    for (int n = 1; n < 1000; ++n) {
        const QString older = aside + QLatin1Char('.') + QString::number(n);
        if (!QFile::exists(older)) {
            QFile::rename(aside, older);
            return;
        }
    }
    QFile::remove(aside);
}

} // namespace

QString TapeStateFile::pathFor(const AppValues& values)
{
    return values.DirWindows + QStringLiteral("calc") + values.instanceMark + QStringLiteral(".fita");
}

QByteArray TapeStateFile::encode(const TapeState& s)
{
    // Straight to UTF-8, each field once: a year's tape is a megabyte, written at every close.
    QByteArray fields[] = {
        s.date.toUtf8(),  s.tape.toUtf8(),    s.total.toUtf8(),  s.pendingOperator.toUtf8(),
        s.entry.toUtf8(), s.display.toUtf8(), s.counter.toUtf8()};
    qsizetype size = 2;
    for (QByteArray& field : fields) {
        if (field.contains('"'))
            field.replace("\"", "\"\"");
        size += field.size() + 3;
    }
    QByteArray record;
    record.reserve(size);
    for (const QByteArray& field : fields) {
        if (!record.isEmpty())
            record += ',';
        record += '"';
        record += field;
        record += '"';
    }
    record += "\r\n";
    return record;
}

std::optional<QStringList> TapeStateFile::parseRecord(const QString& text)
{
    QStringList fields;
    const QStringView all(text);
    qsizetype i = 0;
    const qsizetype n = all.size();
    for (;;) {
        if (i >= n || all[i] != u'"')
            return std::nullopt;
        ++i;
        // Taken a stretch between quotes at a time: a year's tape is one field of a megabyte.
        QString field;
        for (;;) {
            const qsizetype quote = all.indexOf(u'"', i);
            if (quote < 0)
                return std::nullopt; // no closing quote
            field += all.mid(i, quote - i);
            if (quote + 1 < n && all[quote + 1] == u'"') {
                field += u'"';
                i = quote + 2;
                continue;
            }
            i = quote + 1;
            break;
        }
        fields << field;
        if (i < n && all[i] == u',') {
            ++i;
            continue;
        }
        // The record ends here: only its line break may follow.
        const QStringView rest = all.mid(i);
        if (!rest.isEmpty() && rest != u"\r\n" && rest != u"\n")
            return std::nullopt;
        return fields;
    }
}

TapeStateFile::ReadResult TapeStateFile::decode(const QByteArray& bytes, const NumberText& numbers)
{
    ReadResult result;
    if (bytes.trimmed().isEmpty())
        return result;
    // A record written on the other system is in its code page (its "×" and "÷" are single
    // bytes): read so, it is written back in UTF-8 with every character as it was.
    // A byte order mark an editor put first is no part of the record.
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    const auto fields = parseRecord(Windows1252::decodeUtf8OrCodePage(text));
    const bool good =
        fields && fields->size() == 7 && numbers.isNumeric(fields->at(6)) && numbers.isNumeric(fields->at(2));
    if (!good) {
        result.status = Status::Bad;
        return result;
    }
    result.status = Status::Ok;
    result.state = {fields->at(0), fields->at(1), fields->at(2), fields->at(3),
                    fields->at(4), fields->at(5), fields->at(6)};
    return result;
}

TapeStateFile::ReadResult TapeStateFile::read(const QString& path, const NumberText& numbers)
{
    // Read before anything is decided: a FIFO or device standing there is refused without
    // waiting, and a file past any tape's size is not taken into memory.
    const UserFile::Contents file = UserFile::read(path, kMaxBytes);
    if (file.problem == UserFile::Problem::Missing)
        return {};
    auto putAside = [&path](ReadResult result) {
        result.status = Status::Bad;
        const QString aside = path + QStringLiteral(".bad");
        keepEarlierAside(aside);
        if (QFile::rename(path, aside))
            result.keptAs = aside;
        return result;
    };
    // A file that is there but cannot be read may still hold the tape: it is kept aside like a
    // bad record instead of being overwritten by the next save.
    // So is one that is no plain file or is larger than any tape.
    if (file.problem != UserFile::Problem::None)
        return putAside({});

    const ReadResult result = decode(file.bytes, numbers);
    return result.status == Status::Bad ? putAside(result) : result;
}

bool TapeStateFile::write(const QString& path, const TapeState& state, QString* error, FileSystem& files)
{
    // What the next start would put aside unread is not written: the file keeps the last record
    // that start reads, and the user learns why while the tape is still on the screen.
    const QByteArray record = encode(state);
    if (record.size() > kMaxBytes) {
        if (error)
            *error = FailureReasons::kLargerThanRead.arg(QLocale().formattedDataSize(kMaxBytes, 0));
        return false;
    }
    const AtomicFileWriter::Result saved = AtomicFileWriter(files).write(path, record);
    if (!saved.written && error)
        *error = saved.error;
    return saved.written;
}

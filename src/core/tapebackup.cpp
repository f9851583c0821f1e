/*
 * Appends the tape to the backup file before it is cleared. record() wraps the tape in a rule
 * line, the backup time and another rule. write() appends that record as UTF-8 and turns the
 * append's outcome into a result: a size warning when it was written, or a question built from the
 * message table when it was not. The file is set through setFile and may be null.
 */
#include "core/tapebackup.h"

#include "core/coremessages.h"
#include "core/tapeline.h"
#include "platform/appendfile.h"
#include "platform/appvalues.h"
#include "platform/clock.h"
#include "platform/failurereasons.h"
#include "platform/messagetable.h"

QString TapeBackup::filePath(const AppValues& values)
{
    return values.CaminhoApp + QStringLiteral("calcula.txt");
}

TapeBackup::TapeBackup(const AppValues& values, const MessageTable& messages, Clock& clock)
    : m_values(values), m_messages(messages), m_clock(clock)
{
}

bool TapeBackup::wanted(const QString& tape) const
{
    // The tape must be longer than one full line of kLineLength characters to be worth a backup.
    return m_enabled && m_file && tape.size() > TapeLine::kLineLength;
}

TapeBackup::Result TapeBackup::write(const QString& tape) const
{
    Result result;
    // With no file, the result has written false and an empty failure, so there is no question to
    // ask.
    if (!m_file)
        return result;
    const AppendFile::Result appended = m_file->append(record(tape).toUtf8());
    result.written = appended.written;
    if (!appended.written)
        result.failure = failureText(FailureReasons::inLanguage(m_messages, appended.error));
    else
        result.grownLarge = appended.size > kWarningSize;
    return result;
}

QString TapeBackup::record(const QString& tape) const
{
    // The rule is the block-end line without its CR LF. The record's closing kLineBreak makes the
    // next appended record start on a fresh line.
    const QString rule = TapeLine::blockEnd().chopped(TapeLine::kLineBreak.size());
    QString record;
    record.reserve(tape.size() + 2 * rule.size() + 40);
    record += tape;
    record += rule;
    record += m_values.DuasLinhas;
    record += QStringLiteral("        BKP = ");
    // Only the time of day is written, taken from the clock the backup was given.
    record += m_clock.now().toString(QStringLiteral("HH:mm:ss"));
    record += QStringLiteral(" hs.");
    record += m_values.DuasLinhas;
    record += rule;
    record += TapeLine::kLineBreak;
    return record;
}

QString TapeBackup::failureText(const QString& reason) const
{
    const QString path = m_file->path();
    // The table is probed with the key kBackupFailed * 10 + Idioma. When that key is present, the
    // message is filled in with the path and the reason.
    if (m_messages.contains(CoreMessages::kBackupFailed * 10 + m_values.Idioma))
        return m_messages.TextoRecurso(CoreMessages::kBackupFailed, path, reason);
    // A table without the message still asks a question the user can answer: the file, the
    // reason, and the full list's question of whether to erase the calculations.
    const QString question =
        m_messages.TextoRecurso(CoreMessages::kTapeFull).section(QStringLiteral("\r\n"), -1);
    return path + QStringLiteral(":\r\n") + reason + m_values.DuasLinhas + question;
}

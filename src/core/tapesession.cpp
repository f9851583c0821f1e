#include "core/tapesession.h"

#include "core/calculatormodel.h"
#include "core/coremessages.h"
#include "core/keycharacters.h"
#include "core/keynames.h"
#include "core/tapeline.h"
#include "core/tapestatefile.h"
#include "platform/appvalues.h"
#include "platform/clock.h"
#include "platform/failurereasons.h"
#include "platform/filesystem.h"
#include "platform/legacyconversions.h"
#include "platform/messageboxes.h"
#include "platform/messagetable.h"

#include <QDate>
#include <QDir>
#include <utility>

TapeSession::TapeSession(CalculatorModel& model, const AppValues& values, const MessageTable& messages,
                         const NumberText& numbers, MessageBoxes& boxes, Clock& clock, FileSystem& files)
    : m_model(model), m_values(values), m_messages(messages), m_numbers(numbers), m_boxes(boxes),
      m_clock(clock), m_files(files)
{
}

QString TapeSession::statePath() const
{
    return TapeStateFile::pathFor(m_values);
}

QString TapeSession::datePattern() const
{
    return LegacyConversions::qtDatePattern(m_values.FormatoData);
}

TapeState TapeSession::stateNow() const
{
    return m_model.tapeState();
}

void TapeSession::startDay()
{
    const TapeStateFile::ReadResult loaded = TapeStateFile::read(statePath(), m_numbers);
    // The day starts with an empty tape: the user is told where the one that did not read went,
    // or they would take it for lost.
    m_keptAside = loaded.keptAs;
    // A bad record has been put aside by now and counts as no record at all.
    const TapeState state = loaded.status == TapeStateFile::Status::Ok ? loaded.state : TapeState{};

    // The tape comes back on any day: on a new day it is cleared (and backed up) from here.
    m_model.restoreTape(state.tape);

    const QDate saved = QDate::fromString(state.date, datePattern());
    if (!saved.isValid() || saved != m_clock.today()) {
        m_recordDate = state.date;
        m_model.mnuLimpar_Click();
        return;
    }
    m_model.restoreCalculation(state);
}

void TapeSession::tellKeptAside()
{
    if (m_keptAside.isEmpty())
        return;
    const QString keptAs = std::exchange(m_keptAside, QString());
    m_boxes.show(m_messages.TextoRecurso(CoreMessages::kStateKeptAside, QDir::toNativeSeparators(keptAs)),
                 MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}

void TapeSession::markToday()
{
    m_todayText = m_clock.today().toString(datePattern());
}

bool TapeSession::writeRecord(const TapeState& current, OnFailure onFailure)
{
    TapeState state = current;
    // The quiet save runs while the process is already ending, when Qt's calendars may be gone:
    // it takes the date text of the last save instead of formatting one.
    if (onFailure != OnFailure::Quiet || m_todayText.isEmpty())
        markToday();
    state.date = m_recordDate ? *m_recordDate : m_todayText;
    const QString path = statePath();
    QString error;
    if (TapeStateFile::write(path, state, &error, m_files)) {
        m_failureShown = false;
        return true;
    }
    // Also for whoever reads the session's log: the box may never be seen (a logout).
    qWarning("%s: %s", qPrintable(QDir::toNativeSeparators(path)), qPrintable(error));
    // A save while working that keeps failing says so once, not at every line.
    if (onFailure == OnFailure::Quiet || (onFailure == OnFailure::TellOnce && m_failureShown))
        return false;
    m_failureShown = true;
    const QString text = m_messages.TextoRecurso(CoreMessages::kStateNotSaved, QDir::toNativeSeparators(path),
                                                 FailureReasons::inLanguage(m_messages, error));
    m_boxes.show(text, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
    return false;
}

void TapeSession::finishCalculation()
{
    m_model.Form_KeyPress(KeyCharacters::kEquals);
    m_model.setKeyValue(KeyNames::kIgual, false);
}

void TapeSession::appendToolBlock(const QString& block)
{
    // "T" pending and a zero entry: the "=" below only closes what was already applied.
    m_model.setPendingOperator(QStringLiteral("T"));
    m_model.setEntryText(QStringLiteral("0"));
    if (!TapeLine::endsABlock(m_model.tape())) {
        m_model.Form_KeyPress(KeyCharacters::kEquals);
    }
    m_model.setKeyValue(KeyNames::kIgual, false);
    // The block goes on whatever the answer: on Yes onto a fresh tape.
    m_model.confirmClearFullTape();
    m_model.appendTapeBlock(TapeLine::closed(block));
    m_model.LimpaTudo();
}

void TapeSession::appendGroupingSummary(const QString& block)
{
    finishCalculation();
    m_model.LimpaTudo();
    m_model.appendTapeBlock(block);
}

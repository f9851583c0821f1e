#pragma once

// Message groups of the document forms' layout work (see resources/messages.tsv).
namespace DocumentMessages
{

inline constexpr int kInvalidData = 30;      // "Dados inválidos! Operação cancelada."
inline constexpr int kCancelledByUser = 944; // the model save was cancelled
inline constexpr int kAskChequeModelName = 971;
inline constexpr int kSaveModelTitle = 972;
inline constexpr int kAskNoteModelName = 973;
inline constexpr int kModelNotWritten = 975;  // the settings file could not be written: path, reason
inline constexpr int kBackupNotWritten = 976; // the backup file could not be written: path, reason
inline constexpr int kLayoutTips = 999;

// The promissory note's.
inline constexpr int kNoteSent = 16;               // "Enviado para impressora"
inline constexpr int kNotePrinterNotAnswering = 17;
inline constexpr int kNoteBadDueDate = 32;         // "Data informada incorreta"
inline constexpr int kNoteValueOutOfRange = 900;   // the display's value is no amount: limits
inline constexpr int kNoteScreenTooSmall = 947;
inline constexpr int kNoteAskSaveLayout = 948;     // model caption
inline constexpr int kNoteAskDueDate = 974;
inline constexpr int kNoteNumberNotSaved = 977;    // number, path, reason

} // namespace DocumentMessages

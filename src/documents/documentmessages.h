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

} // namespace DocumentMessages

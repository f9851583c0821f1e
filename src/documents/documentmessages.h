#pragma once

// Message groups of the document forms (see resources/messages.tsv). The cheque and the
// promissory note share the groups above their own.
namespace DocumentMessages
{

inline constexpr int kSentToPrinter = 16;       // "Enviado para impressora"
inline constexpr int kPrinterNotAnswering = 17; // the printer does not answer or is not installed
inline constexpr int kValueOutOfRange = 900;    // type a value between the two limits first
inline constexpr int kAskSaveLayout = 948;      // save the changes made to the model named?

inline constexpr int kInvalidData = 30;      // "Dados inválidos! Operação cancelada."
inline constexpr int kCancelledByUser = 944; // the model save was cancelled
inline constexpr int kAskChequeModelName = 971;
inline constexpr int kSaveModelTitle = 972;
inline constexpr int kAskNoteModelName = 973;
inline constexpr int kModelNotWritten = 975;  // the settings file could not be written: path, reason
inline constexpr int kBackupNotWritten = 976; // the backup file could not be written: path, reason
inline constexpr int kLayoutTips = 999;

// What a screen reader calls each field, the model list and the payee list.
inline constexpr int kFieldValor = 640;
inline constexpr int kFieldExtenso1 = 641;
inline constexpr int kFieldExtenso2 = 642;
inline constexpr int kFieldFavorecido = 643;
inline constexpr int kFieldCidade = 644;
inline constexpr int kFieldDia = 645;
inline constexpr int kFieldMes = 646;
inline constexpr int kFieldAno = 647;
inline constexpr int kFieldReserva = 648;
inline constexpr int kFieldNumero = 649;
inline constexpr int kFieldAosDias = 650;
inline constexpr int kFieldPagarei = 651;
inline constexpr int kFieldCredor = 652;
inline constexpr int kFieldCredor2 = 653;
inline constexpr int kFieldEmitente = 654;
inline constexpr int kFieldEmitente2 = 655;
inline constexpr int kFieldEndereco = 656;
inline constexpr int kModelListName = 657;
inline constexpr int kPayeeListName = 658;

// The promissory note's.
inline constexpr int kNoteBadDueDate = 32; // "Data informada incorreta"
inline constexpr int kNoteScreenTooSmall = 947;
inline constexpr int kNoteAskDueDate = 974;
inline constexpr int kNoteNumberNotSaved = 977; // number, path, reason

} // namespace DocumentMessages

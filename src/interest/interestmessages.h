#pragma once

// Message groups of the financing windows and their tools (text = group * 10 + language digit).
namespace InterestMessages
{

constexpr int kTapeFull = 4;             // "A lista dos cálculos está cheia!..." (Yes/No)
constexpr int kHelp = 21;                // help text of the financing window
constexpr int kNoValue = 22;             // "Preencha o Valor Inicial"
constexpr int kBadCount = 23;            // "Informe a quantidade de parcelas..."
constexpr int kNoDays = 24;              // "Informe a quantidade de dias..."
constexpr int kNoInstalmentNorRate = 25; // "- Informe o valor da prestação..."
constexpr int kInstalmentTooHigh = 26;   // "O valor da prestação NÃO pode ser maior..."
constexpr int kNoRate = 27;              // "Informe o percentual do juro para cálculo"
constexpr int kCalculationError = 28;    // "Erro no cálculo, verifique..."
constexpr int kSavingsResult = 29;       // result, words
constexpr int kInvalidData = 30;         // "Dados inválidos! Operação cancelada."
constexpr int kDiscountResult = 31;      // net value, words
constexpr int kAskSavingsValue = 59;
constexpr int kSavingsTitle = 60;
constexpr int kAskRate = 61;
constexpr int kAskStartDate = 62;
constexpr int kAskEndDateOrDays = 63; // the day limit
constexpr int kAskChequeValue = 64;
constexpr int kDiscountTitle = 65;
constexpr int kWindowCaption = 140;
constexpr int kInCash = 150; // "  à vista", 9 characters on the tape
constexpr int kLabelInitialValue = 154;
constexpr int kLabelCount = 155;
constexpr int kLabelInstalment = 156;
constexpr int kLabelMonthlyRate = 157;
constexpr int kLabelTotalInterest = 158;
constexpr int kLabelFinalAmount = 159;
constexpr int kLabelDays = 160;
constexpr int kBadDueDay = 229; // "Digite o dia do vencimento entre 01 e 28"

} // namespace InterestMessages

#pragma once

// Message groups of the calculator (text = group * 10 + language digit).
namespace CoreMessages
{

constexpr int kTapeFull = 4;             // "Calculation's list is full..." (Yes/No)
constexpr int kMidiFailed = 9;           // the sound's MIDI output did not open
constexpr int kFinishFirst = 12;         // edit the tape only after finishing the calculation
constexpr int kEndOfSearch = 18;         // "End of search"
constexpr int kInvalidData = 30;         // "Invalid Data! Operation aborted."
constexpr int kSearchPrompt = 55;        // find: what to look for
constexpr int kSearchTitle = 56;         // find: the box's title
constexpr int kInstrumentPrompt = 57;    // "Enter an instrument number from 0 to 127." and examples
constexpr int kInstrumentTitle = 58;     // " Choose Keyboard Sound"
constexpr int kInitialValueLabel = 154;  // "INITIAL VALUE "
constexpr int kTotalInterestLabel = 158; // "TOTAL INTEREST AMOUNT "
constexpr int kFinalAmountLabel = 159;   // "FINAL AMOUNT "
constexpr int kBackupTooLarge = 173;     // the backup file has grown too large
constexpr int kSummaryTitle = 210;       // "     CAPITALIZATION TOTAL:"
constexpr int kSummaryInterest = 211;    // "TOTAL INTEREST:"
constexpr int kSummaryFinal = 212;       // "FINAL AMOUNT:"
constexpr int kSummaryInitial = 213;     // "INITIAL VALUE:"
constexpr int kStateNotSaved = 230;      // the tape state file could not be written (file, reason)
constexpr int kBackupFailed = 231;       // the tape could not be backed up (file, reason)
constexpr int kStateKeptAside = 550;     // the tape state could not be read and was kept aside (new name)

} // namespace CoreMessages

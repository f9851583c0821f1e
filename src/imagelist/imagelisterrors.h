#pragma once

// The run-time error numbers the image list reports.
namespace ImageListErrors
{

inline constexpr int kInvalidArgument = 5;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPastEndOfFile = 62;
inline constexpr int kFileAccess = 75;
inline constexpr int kInvalidFileFormat = 321;
inline constexpr int kDuplicateKey = 457;

} // namespace ImageListErrors

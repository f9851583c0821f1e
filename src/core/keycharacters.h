#pragma once

// The characters the calculator's key path reads, as the keyboard types them. Enter is passed
// on as "=" or, when it adds, as a character of its own that no key types.
namespace KeyCharacters
{
constexpr int kEnterAdds = 2;
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kQuote = 34;
constexpr int kPercent = 37;
constexpr int kMultiply = 42;
constexpr int kPlus = 43;
constexpr int kComma = 44;
constexpr int kMinus = 45;
constexpr int kPeriod = 46;
constexpr int kDivide = 47;
constexpr int kEquals = 61;

constexpr bool isDigit(int character)
{
    return character >= '0' && character <= '9';
}
} // namespace KeyCharacters

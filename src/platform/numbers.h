#pragma once
// Rounding, number reading and number writing shared by every subsystem.

#include <cstdint>
#include <string>
#include <string_view>

// Nearest integer, exact halves to the even neighbour (10.5 -> 10, 11.5 -> 12).
double RoundHalfEven(double value);

// Rounds half to even and clamps into the 32-bit range (NaN gives 0).
int32_t RoundToInt32(double value);
int32_t SaturateToInt32(int64_t value);

// The leading decimal number of a text: leading blanks, an optional sign, digits
// with an optional decimal point, an optional exponent (E, sign, digits), as far
// as they go. A text that does not begin with a number reads 0.
double TextToNumber(std::string_view text);

// A number for messages, reports, the settings file and prompt defaults: one
// leading blank when not negative (" 12"), a minus sign otherwise ("-12").
std::string NumberText(int64_t value);

// Digits grouped by threes with commas, 0 written as "0" (the "#,###,###,##0" mask).
std::string GroupedNumberText(int64_t value);

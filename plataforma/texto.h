#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace plat {

// Number formatting that no locale touches.
std::string FormatInt(std::int64_t v);          // "%d"
std::string FormatFixed(double v, int digits);  // "%.<digits>f" ("%f" is 6)
std::string FormatHex(std::uint32_t v);         // "%lx": lower case, no prefix

// One destination of Scan: "%d" → int32_t*, "%f" → float*, "%s" → std::string*,
// "%lx" / "%x" → uint32_t*.
using ScanTarget = std::variant<std::int32_t*, float*, std::string*, std::uint32_t*>;

// sscanf in the C locale over a string view, for the formats of the files:
// whitespace in the format skips any whitespace, other characters must match,
// %d takes an optional sign and decimal digits (a value outside 32 bits does
// not convert), %f a decimal float, %s a word, %lx hexadecimal digits.
// Returns the number of fields stored, or -1 when the input ended before the
// first conversion (sscanf's EOF). Fields not reached keep their values.
int Scan(std::string_view input, std::string_view format,
         std::initializer_list<ScanTarget> targets);

// Replaces every `from` character of `s` by `to`.
std::string Replace(std::string s, char from, char to);

}  // namespace plat

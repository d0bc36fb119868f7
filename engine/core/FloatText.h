#pragma once
// Floats as text, the same in every locale and with every standard library:
// written with the fewest significant digits that read back exactly, read
// in a strict plain form. The C library does the work rather than the float
// overloads of std::from_chars and std::to_chars, which not every standard
// library has (libc++ 14, as in the browser build).
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

/// `word` as a finite float when it is an optional minus sign, digits, a
/// point and an exponent with an optional sign (nothing else: no leading
/// "+", spaces, hexadecimal, "inf" or "nan"); nullopt otherwise.
std::optional<float> ParseFloat(std::string_view word);

/// The shortest text that reads back as exactly `value` (finite): fixed or
/// scientific, whichever is shorter (fixed on a tie), with "." as the point.
std::string FormatFloat(float value);

} // namespace engine::text

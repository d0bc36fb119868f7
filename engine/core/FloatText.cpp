/*
 * Converts between floats and text in both directions, without keeping any state. Parsing first
 * filters the characters, then requires the number reader to consume the whole word and give a
 * finite result. Formatting picks the shortest digits that read back to the same float. Each
 * direction has two bodies, chosen at compile time by whether the library has the float charconv
 * overloads.
 */
#include "engine/core/FloatText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::text {

namespace {
// A "+" is the exponent's sign (as FormatFloat writes "3e+38"), nowhere else.
bool HasStrayPlus(std::string_view word) {
    for (std::size_t i = word.find('+'); i != std::string_view::npos; i = word.find('+', i + 1)) {
        if (i == 0 || (word[i - 1] != 'e' && word[i - 1] != 'E')) return true;
    }
    return false;
}
} // namespace

std::optional<float> ParseFloat(std::string_view word) {
    // The character filter keeps out spaces, "inf", "nan" and hexadecimal, which strtof would
    // otherwise accept.
    if (word.empty() || word.find_first_not_of("-+0123456789.eE") != std::string_view::npos || HasStrayPlus(word)) {
        return std::nullopt;
    }
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // A leading "+" was refused above; from_chars takes an exponent's sign itself.
    float parsed = 0.0f;
    const auto [stop, ec] = std::from_chars(word.data(), word.data() + word.size(), parsed);
    // A partial parse is refused: "1.2.3" stops at the second point.
    if (ec != std::errc() || stop != word.data() + word.size() || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
#else
    // strtof needs a terminating null, which a string_view doesn't promise.
    const std::string text(word);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
#endif
}

std::string FormatFloat(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // The standard library's shortest form: the same digits and choice, many times faster.
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return std::string(text.data(), end);
#else
    std::array<char, 64> fixed{};
    std::array<char, 64> scientific{};
    for (int digits = 1;; ++digits) {
        std::snprintf(scientific.data(), scientific.size(), "%.*e", digits - 1, static_cast<double>(value));
        // Nine significant digits identify any float, so the search ends there at the latest.
        if (std::strtof(scientific.data(), nullptr) == value || digits >= 9) break;
    }
    const char* exponent = std::strchr(scientific.data(), 'e');
    const int power = std::atoi(exponent + 1);
    const int mantissaDigits = static_cast<int>(std::count_if(scientific.cbegin(), scientific.cbegin() + (exponent - scientific.data()), [](char c) {
        return c >= '0' && c <= '9';
    }));
    // Decimals needed to keep every mantissa digit: 0.25 is "2.5e-01", so 2 - 1 + 1 = 2.
    std::snprintf(fixed.data(), fixed.size(), "%.*f", std::max(0, mantissaDigits - 1 - power),
                  static_cast<double>(value));
    // 10000 ties with "1e+04" and stays fixed; 100000 becomes "1e+05".
    const bool fixedShorter = std::strlen(fixed.data()) <= std::strlen(scientific.data());
    return fixedShorter ? fixed.data() : scientific.data();
#endif
}

} // namespace engine::text

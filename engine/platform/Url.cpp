/*
 * Encodes and decodes form-encoded text, builds query strings and extracts address schemes. The
 * functions hold no state and work byte by byte, so multi-byte UTF-8 characters need no special
 * handling. BuildQuery relies on Escape to keep '&', '=' and '?' inside keys and values from being
 * taken for separators.
 */
#include "engine/platform/Url.h"

namespace engine {
namespace {

// ASCII classes written out: <cctype> follows the process locale, and the
// game sets the locale for its language.
bool IsAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Shifts A-Z by the distance between the cases: 'H' is 72 - 65 + 97 = 104, which is 'h'. Other
// bytes pass through.
char ToLower(unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

// Returns 0 to 15, or -1 for anything that is not a hex digit; Unescape tests for the -1 before it
// does arithmetic.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string Url::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // char may be signed; without the cast a byte such as 0xC3 would be negative and index
        // outside kHexDigits.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High four bits first, then the low four: '+' is 0x2B and becomes "%2B", so Unescape
            // does not turn it into a space.
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        }
    }
    return out;
}

std::string Url::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
            continue;
        }
        // i + 2 must be a valid index, so a cut-off "%4" at the end falls through and is copied as
        // it is.
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter 'A'.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // Skips the two digits; the loop's own ++i steps past the '%'.
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

std::string Url::BuildQuery(std::string_view base, const std::vector<QueryParameter>& parameters) {
    std::string out(base);
    // "p" with a=1 gives "p?a=1", while "p?a=1" with b=2 gives "p?a=1&b=2".
    char separator = out.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : parameters) {
        out += separator;
        out += Escape(key);
        out += '=';
        out += Escape(value);
        separator = '&';
    }
    return out;
}

// RFC 3986: scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
std::string Url::Scheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // Digits and "+-." count only after the first letter, so "1http:" yields no scheme.
        // "localhost:80" does yield one, "localhost".
        const bool valid = IsAlpha(c) || (i > 0 && (IsDigit(c) || c == '+' || c == '-' || c == '.'));
        if (!valid) return {};
        scheme += ToLower(c);
    }
    return scheme;
}

} // namespace engine

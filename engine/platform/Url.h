#pragma once
// Url: text helpers for web addresses.
//
// Escape and Unescape use form encoding over UTF-8: the unreserved characters
// A-Z a-z 0-9 - _ . ~ stay as they are, a space becomes '+', every other byte
// becomes %XX (upper-case hex). This is the encoding of query values
// (application/x-www-form-urlencoded). Mail programs read '+' in a mailto:
// subject or body literally, so callers turn it into %20 there. BuildQuery
// joins escaped key=value pairs onto an address for a GET request.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Url {
public:
    using QueryParameter = std::pair<std::string, std::string>;

    /// `text` (any bytes, normally UTF-8) in form encoding.
    static std::string Escape(std::string_view text);

    /// Reverses Escape: '+' becomes a space, %XX (either case of hex) its byte.
    /// A '%' not followed by two hex digits is kept as it is.
    static std::string Unescape(std::string_view text);

    /// `base` followed by "?k1=v1&k2=v2..." with keys and values escaped; the
    /// pairs are appended with '&' when `base` already holds a query. An empty
    /// list returns `base` unchanged.
    static std::string BuildQuery(std::string_view base, const std::vector<QueryParameter>& parameters);

    /// The scheme of `url` in lower case ("http", "file"...), or empty when
    /// the address does not start with a valid scheme and ':'.
    static std::string Scheme(std::string_view url);
};

} // namespace engine

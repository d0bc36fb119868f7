/*
 * Checks the Url helpers with tables of inputs and expected results. Escape and Unescape are
 * tested apart and then as a round trip over every byte value, BuildQuery is tested on addresses
 * with and without a query, and Scheme on valid and malformed addresses. Each failure message
 * carries the case's text, so the row can be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Url.h"

using namespace engine;

namespace {

TEST(UrlTest, EscapeUsesFormEncodingOverUtf8) {
    // The last row passes its length explicitly, because a string built from the bare literal
    // would end at the leading zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a+b"},
        {"  ", "++"},
        {"+", "%2B"},
        {"a&b=c?d/e#f%g", "a%26b%3Dc%3Fd%2Fe%23f%25g"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {"\xE6\x97\xA5", "%E6%97%A5"},
        {std::string("\0\n\x7F\xFF", 4), "%00%0A%7F%FF"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(Url::Escape(text), escaped) << text;
}

TEST(UrlTest, UnescapeReversesFormEncodingAndKeepsStrayPercents) {
    // In "%%41" the first percent has no two hex digits after it and stays, while "%41" still
    // becomes "A", giving "%A".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a+b", "a b"},
        {"%20", " "},
        {"%2B", "+"},
        {"%c3%a9t%C3%A9", "\xC3\xA9t\xC3\xA9"},
        {"%00", std::string(1, '\0')},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz%4g", "%zz%4g"},
        {"%%41", "%A"},
        {"%41%", "A%"},
    };
    for (const auto& [text, unescaped] : cases) EXPECT_EQ(Url::Unescape(text), unescaped) << text;
}

TEST(UrlTest, EveryByteSurvivesEscapeThenUnescape) {
    std::string all;
    // The counter is an int because a char could not reach 256 to end the loop.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string escaped = Url::Escape(all);
    EXPECT_EQ(escaped.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~+%"),
              std::string::npos);
    EXPECT_EQ(Url::Unescape(escaped), all);
}

TEST(UrlTest, BuildQueryAppendsEscapedPairs) {
    struct Case {
        const char* base;
        std::vector<Url::QueryParameter> parameters;
        const char* expected;
    };
    // A base that already holds "?v=1" is continued with "&", and an empty value still keeps its
    // "=".
    const Case cases[] = {
        {"https://example.org/list", {}, "https://example.org/list"},
        {"https://example.org/list", {{"lang", "fr"}}, "https://example.org/list?lang=fr"},
        {"https://example.org/list", {{"q", "a b&c"}, {"k\xC3\xA9", ""}},
         "https://example.org/list?q=a+b%26c&k%C3%A9="},
        {"https://example.org/list?v=1", {{"lang", "de"}}, "https://example.org/list?v=1&lang=de"},
    };
    for (const Case& c : cases) EXPECT_EQ(Url::BuildQuery(c.base, c.parameters), c.expected) << c.expected;
}

TEST(UrlTest, SchemeIsLowerCasedOrEmptyWhenInvalid) {
    // "1http" fails for its leading digit and "ht tp" for its space; both give an empty scheme.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org", "https"}, {"HTTP://example.org", "http"}, {"file:///tmp/x", "file"},
        {"mailto:a@b", "mailto"},         {"svn+ssh://host", "svn+ssh"},  {"example.org", ""},
        {"://x", ""},                     {"1http://x", ""},              {"ht tp://x", ""},
        {"", ""},
    };
    for (const auto& [url, scheme] : cases) EXPECT_EQ(Url::Scheme(url), scheme) << url;
}

} // namespace

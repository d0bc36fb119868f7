#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Md5.h"

using namespace engine;

TEST(Md5Test, KnownDigestsInUpperCaseHex) {
    const std::pair<std::string_view, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {"\xC3\xA9", "66DDCD97CFDEABB2F6FB8A999B4BC76F"},
        {std::string_view("a\0b", 3), "70350F6027BCE3713F6B76473084309B"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Md5::Hex(text), digest) << text;
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(Md5::Hex(bytes), digest) << text;
    }
}

/*
 * Compares MD5 digests with known values, first for varied texts and then for lengths at which the
 * padding changes shape.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/Md5.h"

using namespace engine;

TEST(Md5Test, KnownDigestsInUpperCaseHex) {
    // The text with a zero byte inside is given an explicit length, because a view made from a
    // plain literal would stop at that byte.
    const std::pair<std::string_view, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
        {"\xC3\xA9", "66DDCD97CFDEABB2F6FB8A999B4BC76F"},
        {std::string_view("a\0b", 3), "70350F6027BCE3713F6B76473084309B"},
        // The RFC 1321 test suite.
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Md5::Hex(text), digest) << text;
        // The same input goes through the byte-vector overload, which must agree with the text
        // one.
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(Md5::Hex(bytes), digest) << text;
    }
}

// Lengths around the 64-byte block and its 56-byte padding limit.
TEST(Md5Test, LengthsAroundTheBlockBoundary) {
    // Padding needs one marker byte and eight length bytes. 55 + 1 + 8 = 64 just fits in a block,
    // while 56 needs a second one. At 64 and 128 the data fills its blocks exactly and the padding
    // gets a block of its own.
    const std::pair<std::size_t, const char*> cases[] = {
        {55, "04364420E25C512FD958A70738AA8F72"}, {56, "668A72D5BA17F08E62DABCAFAD6DB14B"},
        {63, "7DC2CA208106A2F703567BDFF99D8981"}, {64, "C1BB4F81D892B2D57947682AEB252456"},
        {65, "1BC932052302D074BDEC39795FE00CF6"}, {128, "D69CB61A6EE87200676EB0D4B90EDBCB"},
    };
    for (const auto& [length, digest] : cases) EXPECT_EQ(Md5::Hex(std::string(length, 'x')), digest) << length;
}

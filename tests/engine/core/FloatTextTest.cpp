/*
 * Checks float-to-text conversion in both directions: the exact text FormatFloat writes, that
 * ParseFloat turns such text back into the same float, and which spellings ParseFloat refuses by
 * returning an empty optional.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/FloatText.h"

using engine::text::FormatFloat;
using engine::text::ParseFloat;

TEST(FloatTextTest, WritesTheShortestTextThatReadsBack) {
    // The shorter notation wins: 100000 needs six characters in fixed form but five as 1e+05.
    const struct {
        const char* name;
        float value;
        const char* text;
    } cases[] = {
        {"a short fraction", 0.1f, "0.1"},
        {"negative", -2.5f, "-2.5"},
        {"zero", 0.0f, "0"},
        {"scientific when shorter", 100000.0f, "1e+05"},
        {"small scientific", 0.00001f, "1e-05"},
        {"fixed on a tie", 1000.0f, "1000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.name;
}

TEST(FloatTextTest, EveryWrittenValueReadsBackExactly) {
    // The list ends with the smallest normal and the largest finite float, and the comparison is
    // exact, with no tolerance.
    for (const float value : {1.0f / 3.0f, 3.14159265f, -123456.789f, 1e-30f, 3.0e38f,
                              std::numeric_limits<float>::min(), std::numeric_limits<float>::max()}) {
        const std::optional<float> read = ParseFloat(FormatFloat(value));
        ASSERT_TRUE(read.has_value()) << FormatFloat(value);
        EXPECT_EQ(*read, value) << FormatFloat(value);
    }
}

TEST(FloatTextTest, ReadsOnlyThePlainForm) {
    const struct {
        const char* name;
        const char* text;
    } rejected[] = {
        {"empty", ""},       {"plus sign", "+1"},      {"leading space", " 1"}, {"trailing space", "1 "},
        {"infinity", "inf"}, {"not a number", "nan"},  {"hexadecimal", "0x1p3"}, {"two points", "1..2"},
        {"sign alone", "-"}, {"too large", "1e99"},    {"comma", "1,5"},        {"plus in the mantissa", "1+5"},
    };
    // 1e99 is beyond float's range and must be refused, not read as infinity.
    for (const auto& c : rejected) EXPECT_FALSE(ParseFloat(c.text).has_value()) << c.name;
    EXPECT_EQ(ParseFloat("-1.5e2"), -150.0f);
    EXPECT_EQ(ParseFloat(".5"), 0.5f);
    // A plus sign is accepted in the exponent, though not before the number.
    EXPECT_EQ(ParseFloat("3e+38"), 3e38f);
}

// The program's command line: every option, and the bad ones refused with
// a message naming the option.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/ProgramOptions.h"

namespace engine::testing {
namespace {

// Takes a vector so that test cases can write their arguments as a braced list. The views don't
// own their text; here they point at string literals, which outlive the call.
std::optional<ProgramOptions> Parse(std::vector<std::string_view> arguments, std::string& error) {
    return ProgramOptions::Parse(arguments, error);
}

// One accepted command line. The check is a predicate because each case looks at different fields,
// and the name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct GoodCase {
    const char* name;
    std::vector<std::string_view> arguments;
    std::function<bool(const ProgramOptions&)> check;
};

// The empty class ties the parameter type to the suite; GetParam() then returns the running case.
class GoodOptionsTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodOptionsTest, AreRead) {
    std::string error;
    const std::optional<ProgramOptions> options = Parse(GetParam().arguments, error);
    // Has to be an ASSERT: the next line dereferences the options, which are empty after a
    // refusal.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(GetParam().check(*options));
}

// Several cases sit on the edge of a range: 16384 is the largest side and 1 the smallest, and
// 4294967295 is the largest 32-bit seed. Their neighbours one step outside are in the refused list
// further down. An option given twice is no error; the later value replaces the earlier one, so
// seeds 3 and 9 give 9.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GoodOptionsTest,
    ::testing::Values(
        GoodCase{"NothingGivesDefaults", {},
                 [](const ProgramOptions& o) {
                     // With no arguments, frames tests as false, the seed is 1 rather than 0, and
                     // the size comes from the two default constants.
                     return !o.headless && o.scene.empty() && !o.frames && o.seed == 1 &&
                            o.width == ProgramOptions::kDefaultWidth && o.height == ProgramOptions::kDefaultHeight;
                 }},
        GoodCase{"Headless", {"--headless"}, [](const ProgramOptions& o) { return o.headless; }},
        GoodCase{"Scene", {"--scene", "Game"}, [](const ProgramOptions& o) { return o.scene == "Game"; }},
        GoodCase{"Files",
                 {"--script", "s.txt", "--record", "r.txt", "--screenshot", "a b.png", "--dump-state", "d.json",
                  "--data-dir", "/tmp/wm data"},
                 [](const ProgramOptions& o) {
                     // Each value is one argument, so the spaces in "a b.png" and "/tmp/wm data"
                     // belong to the value and must not split it.
                     return o.script == "s.txt" && o.record == "r.txt" && o.screenshot == "a b.png" &&
                            o.dumpState == "d.json" && o.dataDir == "/tmp/wm data";
                 }},
        GoodCase{"Size", {"--size", "640x480"},
                 [](const ProgramOptions& o) { return o.width == 640 && o.height == 480; }},
        GoodCase{"LargestSize", {"--size", "16384x1"},
                 [](const ProgramOptions& o) { return o.width == 16384 && o.height == 1; }},
        GoodCase{"FramesAndSeed", {"--frames", "0", "--seed", "4294967295"},
                 [](const ProgramOptions& o) { return o.frames == 0u && o.seed == 4294967295u; }},
        GoodCase{"LaterValueWins", {"--seed", "3", "--seed", "9"},
                 [](const ProgramOptions& o) { return o.seed == 9u; }},
        GoodCase{"Help", {"--help"}, [](const ProgramOptions& o) { return o.help; }},
        GoodCase{"Version", {"--version"}, [](const ProgramOptions& o) { return o.version; }}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused command line. The error is matched as part of the message, so the wording around it
// can change without breaking the case.
struct BadCase {
    const char* name;
    std::vector<std::string_view> arguments;
    const char* error; // a fragment of the message
};

class BadOptionsTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptionsTest, AreRefusedNamingTheOption) {
    std::string error;
    // Parse reports a refusal twice over: it returns an empty optional and fills in the error, and
    // both are checked.
    EXPECT_FALSE(Parse(GetParam().arguments, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// The numbers lie just outside what is accepted: 100000001 is one above the frame limit,
// 4294967296 is one above the largest 32-bit seed and 16385 one above the largest side. "64x48px"
// shows that text left over after a valid size is refused, not ignored. A value can be missing at
// the very end even when the options before it were fine.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadOptionsTest,
    ::testing::Values(
        BadCase{"Unknown", {"--fullscreen"}, "unknown option '--fullscreen'"},
        BadCase{"PlainWord", {"Demo"}, "unknown option 'Demo'"},
        BadCase{"MissingValue", {"--scene"}, "--scene needs a scene name"},
        BadCase{"EmptyValue", {"--script", ""}, "--script needs a file"},
        BadCase{"FramesNotANumber", {"--frames", "ten"}, "--frames needs a whole number"},
        BadCase{"FramesNegative", {"--frames", "-1"}, "got '-1'"},
        BadCase{"FramesTooMany", {"--frames", "100000001"}, "0..100000000"},
        BadCase{"SeedTooBig", {"--seed", "4294967296"}, "--seed needs"},
        BadCase{"SizeWithoutX", {"--size", "640"}, "--size needs WIDTHxHEIGHT"},
        BadCase{"SizeZero", {"--size", "0x480"}, "got '0x480'"},
        BadCase{"SizeTooLarge", {"--size", "16385x10"}, "each 1..16384"},
        BadCase{"SizeTrailing", {"--size", "64x48px"}, "got '64x48px'"},
        BadCase{"LanguageMalformed", {"--lang", "??"}, "--lang needs a language code"},
        BadCase{"ValueMissingAfterOthers", {"--headless", "--frames"}, "--frames needs"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramOptionsTest, CurrentIsWhatTheProgramPublished) {
    ProgramOptions options;
    options.park = "0101010101";
    ProgramOptions::setCurrent(options);
    EXPECT_EQ(ProgramOptions::current().park, "0101010101");
    // The published options are shared by the whole process, so they are put back to defaults;
    // otherwise later tests in the same run would see this park.
    ProgramOptions::setCurrent({});
    EXPECT_TRUE(ProgramOptions::current().park.empty());
}

TEST(ProgramOptionsTest, UsageListsEveryOption) {
    const std::string usage(ProgramOptions::Usage());
    // The list is kept by hand, so a new option has to be added here before its usage text is
    // checked. The search is for a substring: a mention anywhere in the text is enough.
    for (const char* option : {"--headless", "--scene", "--park", "--template", "--data-dir", "--size", "--frames",
                               "--seed", "--script", "--record", "--screenshot", "--dump-state", "--lang", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace engine::testing

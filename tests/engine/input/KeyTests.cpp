// Keys by code and by name, and named buttons.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/input/InputTestFixture.h"

namespace engine::testing {
namespace {

using KeyInputTest = InputTest;

struct NamedKeyCase {
    const char* name;
    KeyCode key;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NamedKeyCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const NamedKeyCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

// A test name for a key name: symbols spelled out ("[+]" -> "KeypadPlus").
std::string TestName(std::string_view keyName) {
    std::string id;
    for (char ch : keyName) {
        // The cast matters because isalnum is undefined for negative char values. Characters with
        // no branch, such as the closing bracket or a space, are dropped, as test names may hold
        // only letters, digits and underscores. Letter case is kept, so "escape" and "Escape" give
        // different names, which GoogleTest requires within one suite.
        if (std::isalnum(static_cast<unsigned char>(ch))) id += ch;
        else if (ch == '+') id += "Plus";
        else if (ch == '-') id += "Minus";
        else if (ch == '=') id += "Equals";
        else if (ch == '[') id += "Keypad";
    }
    return id;
}

// Takes set-up and frames from InputTest and adds only the parameter. WithParamInterface is not
// itself a test class, so there is a single ::testing::Test base.
class KeyNameTest : public InputTest, public ::testing::WithParamInterface<NamedKeyCase> {};

// The names scripts and the game use, each read through a whole press.
TEST_P(KeyNameTest, NameReadsTheKeyThroughAPress) {
    const NamedKeyCase& c = GetParam();
    EXPECT_EQ(KeyFromName(c.name), c.key);

    // Three frames follow: press, hold and release. The down and up edges are each true for one
    // frame, while the held state is true from the press until the frame of the release.
    Frame({InputEvent::KeyDown(c.key)});
    EXPECT_TRUE(Input::GetKeyDown(c.name));
    EXPECT_TRUE(Input::GetKey(c.name));
    EXPECT_FALSE(Input::GetKeyUp(c.name));
    // Pushes a frame with no events, so time moves on while the key stays down.
    Frame({});
    EXPECT_FALSE(Input::GetKeyDown(c.name));
    EXPECT_TRUE(Input::GetKey(c.name));
    Frame({InputEvent::KeyUp(c.key)});
    EXPECT_TRUE(Input::GetKeyUp(c.name));
    EXPECT_FALSE(Input::GetKey(c.name));
    // Reading known names must stay silent, since an unknown name would be logged as a warning.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

// The last two rows show that letter case does not matter. The bracketed names are the keypad
// keys, which differ from the plain "+" and "-" keys.
INSTANTIATE_TEST_SUITE_P(
    KeyInput, KeyNameTest,
    ::testing::Values(NamedKeyCase{"escape", KeyCode::Escape}, NamedKeyCase{"space", KeyCode::Space},
                      NamedKeyCase{"return", KeyCode::Return}, NamedKeyCase{"backspace", KeyCode::Backspace},
                      NamedKeyCase{"a", KeyCode::A}, NamedKeyCase{"m", KeyCode::M}, NamedKeyCase{"z", KeyCode::Z},
                      NamedKeyCase{"0", KeyCode::Alpha0}, NamedKeyCase{"1", KeyCode::Alpha1},
                      NamedKeyCase{"9", KeyCode::Alpha9}, NamedKeyCase{"+", KeyCode::Plus},
                      NamedKeyCase{"-", KeyCode::Minus}, NamedKeyCase{"=", KeyCode::Equals},
                      NamedKeyCase{"[+]", KeyCode::KeypadPlus}, NamedKeyCase{"[-]", KeyCode::KeypadMinus},
                      NamedKeyCase{"left", KeyCode::LeftArrow}, NamedKeyCase{"right", KeyCode::RightArrow},
                      NamedKeyCase{"up", KeyCode::UpArrow}, NamedKeyCase{"down", KeyCode::DownArrow},
                      NamedKeyCase{"Escape", KeyCode::Escape}, NamedKeyCase{"SPACE", KeyCode::Space}),
    [](const auto& info) { return TestName(info.param.name); });

TEST(KeyCodeTest, CodesAreTheClassicNumbers) {
    // Rules quote these numbers ("the key with code 49 + i").
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    // The digit keys are consecutive, so 49 + i for i from 0 to 8 runs from Alpha1 to Alpha9 at
    // 57. Reordering the enum would break such sums without a compile error.
    EXPECT_EQ(static_cast<int>(KeyCode::Alpha1), 49);
    EXPECT_EQ(static_cast<int>(KeyCode::Alpha9), 57);
    EXPECT_EQ(static_cast<int>(KeyCode::A), 97);
    EXPECT_EQ(static_cast<int>(KeyCode::Z), 122);
}

TEST(KeyCodeTest, EveryNameLeadsBackToItsKey) {
    // Runs two codes past the end, so an out-of-range code has to give an empty name or one that
    // leads back to the same code. Two keys sharing a name would also fail here, because the name
    // can lead back to only one of them.
    for (int code = 0; code < kKeyCodeCount + 2; ++code) {
        const std::string_view name = KeyName(static_cast<KeyCode>(code));
        if (name.empty()) continue;
        EXPECT_EQ(KeyFromName(name), static_cast<KeyCode>(code)) << "name \"" << name << "\"";
    }
    EXPECT_TRUE(KeyName(KeyCode::None).empty());
}

TEST(KeyCodeTest, UnknownNamesHaveNoKey) {
    // Near misses on purpose: a cut-off name, a trailing space, a doubled letter and an unclosed
    // bracket. The lookup must match the whole name, without trimming or accepting a prefix.
    for (const char* name : {"", "escap", "escape ", "aa", "[+", "a very long name that is no key"}) {
        EXPECT_EQ(KeyFromName(name), std::nullopt) << "\"" << name << "\"";
    }
}

TEST_F(KeyInputTest, UnknownNameReadsFalseAndWarnsOnce) {
    // Escape really is down, so the false results below come from the name and not from an idle
    // keyboard. Three different queries share one warning, which keeps a per-frame check from
    // flooding the log.
    Frame({InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_FALSE(Input::GetKeyDown("esc"));
    EXPECT_FALSE(Input::GetKey("esc"));
    EXPECT_FALSE(Input::GetKeyUp("esc"));
    EXPECT_EQ(Log::Count(LogLevel::Warning, "unknown key name \"esc\""), 1u);
}

TEST_F(KeyInputTest, RepeatedDownOfAHeldKeyIsNoNewPress) {
    Frame({InputEvent::KeyDown(KeyCode::Space)});
    // A second down with no up between, as keyboard auto-repeat produces. The key is already held,
    // so there is no new edge.
    Frame({InputEvent::KeyDown(KeyCode::Space)});
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

TEST_F(KeyInputTest, PressesWithinOnePollEachGetTheirFrames) {
    // A key changes at most once per frame. Key A goes down now, its up waits for the second frame
    // and its second down for the third. Key B is last in the list but has no earlier change of
    // its own to wait for, so it goes down at once.
    Frame({InputEvent::KeyDown(KeyCode::A), InputEvent::KeyUp(KeyCode::A), InputEvent::KeyDown(KeyCode::A),
           InputEvent::KeyDown(KeyCode::B)});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B)) << "another key is not held back";
    Frame({});
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    Frame({});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    Frame({});
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(KeyInputTest, HeldKeysOutlastFramesWithoutASource) {
    Frame({InputEvent::KeyDown(KeyCode::LeftArrow)});
    // A frame with no source still clears the edges, but it reports no releases, so held keys stay
    // held.
    Input::BeginFrame(nullptr);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(KeyInputTest, KeyEventsWithoutAValidCodeAreIgnored) {
    // One code from each side of the valid range: None is 0, and kKeyCodeCount is one past the
    // last key. Neither may mark a key as held.
    Frame({InputEvent::KeyDown(KeyCode::None), InputEvent::KeyDown(static_cast<KeyCode>(kKeyCodeCount))});
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Log::Count(LogLevel::Warning, "key code 0"), 1u);
    // Queries meet the same limit as events, and a code past the end reads as not held.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(kKeyCodeCount)));
}

TEST_F(KeyInputTest, MouseButtonsAreKeysToo) {
    // One mouse event sets both the button and its key code, so key queries see it by code and by
    // name. The name contains a space.
    Frame({InputEvent::MouseDown(1, {})});
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_TRUE(Input::GetKey("mouse 1"));
}

TEST_F(KeyInputTest, CancelIsTheEscapeKey) {
    // No button is defined here, so this relies on the table that Input has after the fixture's
    // reset.
    Frame({InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    EXPECT_FALSE(Input::GetButtonUp("Cancel"));
    Frame({});
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    Frame({InputEvent::KeyUp(KeyCode::Escape)});
    EXPECT_TRUE(Input::GetButtonUp("Cancel"));
    EXPECT_FALSE(Input::GetButton("Cancel"));
    Frame({});
    EXPECT_FALSE(Input::GetButtonUp("Cancel"));

    Frame({InputEvent::KeyDown(KeyCode::Return)});
    EXPECT_FALSE(Input::GetButton("Cancel")) << "only escape is Cancel";
}

TEST_F(KeyInputTest, ButtonOfSeveralKeysChangesWithTheFirstDownAndTheLastUp) {
    // A button is held while at least one of its keys is. Its edges come from that combined state,
    // not from the single keys.
    Input::DefineButton("Zoom", {KeyCode::Plus, KeyCode::KeypadPlus});
    Frame({InputEvent::KeyDown(KeyCode::Plus)});
    EXPECT_TRUE(Input::GetButtonDown("Zoom"));
    Frame({InputEvent::KeyDown(KeyCode::KeypadPlus)});
    EXPECT_FALSE(Input::GetButtonDown("Zoom")) << "already held through the other key";
    // Plus goes up while the keypad key is still down, so the combined state does not change and
    // there is no up edge.
    Frame({InputEvent::KeyUp(KeyCode::Plus)});
    EXPECT_FALSE(Input::GetButtonUp("Zoom"));
    EXPECT_TRUE(Input::GetButton("Zoom"));
    Frame({InputEvent::KeyUp(KeyCode::KeypadPlus)});
    EXPECT_TRUE(Input::GetButtonUp("Zoom"));
    EXPECT_FALSE(Input::GetButton("Zoom"));
}

TEST_F(KeyInputTest, RedefiningAButtonReplacesItsKeys) {
    // Replaces the default entry instead of adding to it. Escape also goes down below and stays
    // down, so the later up edge proves that it no longer keeps the button held.
    Input::DefineButton("Cancel", {KeyCode::Backspace});
    Frame({InputEvent::KeyDown(KeyCode::Escape), InputEvent::KeyDown(KeyCode::Backspace)});
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));
    Frame({InputEvent::KeyUp(KeyCode::Backspace)});
    EXPECT_TRUE(Input::GetButtonUp("Cancel")) << "escape no longer counts";

    // The reset also forgets that Escape was held. Otherwise the next down would count as a repeat
    // and give no edge.
    Input::Reset();
    Frame({InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_TRUE(Input::GetButtonDown("Cancel")) << "Reset restores the default table";
}

TEST_F(KeyInputTest, UndefinedButtonReadsFalseAndWarnsOnce) {
    // Escape is held so that the false results are due to the missing definition. As with key
    // names, three queries give one warning.
    Frame({InputEvent::KeyDown(KeyCode::Escape)});
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
    EXPECT_EQ(Log::Count(LogLevel::Warning, "button \"Submit\" is not defined"), 1u);
}

} // namespace
} // namespace engine::testing

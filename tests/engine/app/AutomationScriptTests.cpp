// The automation script's text: every command, the bad lines with their
// line numbers, and writing commands back so they read the same.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/app/AutomationScript.h"

namespace engine::testing {
namespace {

// The builders below start from this command. Its line is 1 because the single-line scripts in the
// good-line table have their command there; tests with longer scripts set their own numbers.
ScriptCommand Make(ScriptCommandType type, ScriptPhase phase = ScriptPhase::Down) {
    ScriptCommand c;
    c.type = type;
    c.phase = phase;
    c.line = 1;
    return c;
}

// Serves both touch and touch-world, which take the same phase, position and finger. The finger is
// 64 bits wide, as the table's -9000000000 does not fit in 32.
ScriptCommand Touch(ScriptCommandType type, ScriptPhase phase, ScreenPoint at, std::int64_t finger) {
    ScriptCommand c = Make(type, phase);
    c.at = at;
    c.finger = finger;
    return c;
}

// For commands whose argument is the rest of the line, inner spaces included: click, screenshot,
// dump and log.
ScriptCommand WithText(ScriptCommandType type, std::string text) {
    ScriptCommand c = Make(type);
    c.text = std::move(text);
    return c;
}

// The count is the number after wait, or the frames at the end of a drag.
ScriptCommand Counted(ScriptCommandType type, int count) {
    ScriptCommand c = Make(type);
    c.count = count;
    return c;
}

ScriptCommand Key(ScriptPhase phase, KeyCode key) {
    ScriptCommand c = Make(ScriptCommandType::Key, phase);
    c.key = key;
    return c;
}

// Pass button 0 for a move, which takes no button in the script text.
ScriptCommand Mouse(ScriptPhase phase, ScreenPoint at, int button) {
    ScriptCommand c = Make(ScriptCommandType::Mouse, phase);
    c.at = at;
    c.button = button;
    return c;
}

// One script line and the command it must parse to. The name becomes part of the test's name, so
// GoogleTest needs it to be unique within the suite and made of letters, digits and underscores.
struct GoodLine {
    const char* name;
    const char* text;
    ScriptCommand expected;
};

class ScriptGoodLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptGoodLineTest, ParsesToTheCommand) {
    const AutomationScript::Result result = AutomationScript::Parse(GetParam().text);
    ASSERT_TRUE(result.ok()) << result.error;
    // ASSERT rather than EXPECT, since the next line reads commands[0] and must not run on an
    // empty list.
    ASSERT_EQ(result.commands.size(), 1u);
    EXPECT_EQ(result.commands[0], GetParam().expected) << AutomationScript::Format(result.commands[0]);
}

// A drag fills both positions: at is the start, to is the end, and count holds the 10 frames.
// 300.5 is exact in binary, so comparing floats for equality is sound here.
ScriptCommand DragCommand() {
    ScriptCommand c = Counted(ScriptCommandType::Drag, 10);
    c.at = {10, 20};
    c.to = {300.5f, 40};
    return c;
}

// The script text "tap 12.5 -3" gives no frame count, so the parsed command must carry the
// default, kTapFrames.
ScriptCommand TapCommand() {
    ScriptCommand c = Make(ScriptCommandType::Tap);
    c.at = {12.5f, -3};
    c.count = AutomationScript::kTapFrames;
    return c;
}

// The wheel's two numbers are stored in at, though they are scroll amounts and not a position.
ScriptCommand WheelCommand() {
    ScriptCommand c = Make(ScriptCommandType::Wheel);
    c.at = {0, -1.5f};
    return c;
}

// Beyond one row per command form, the table pins the reading rules. A missing finger is 0, a name
// loses its outer blanks but keeps the inner ones, key names are accepted as "space" and as "Left
// Shift", and tabs or a trailing '\r' count as blanks. A new command needs a row here and an entry
// in the read-back test at the end.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptGoodLineTest,
    ::testing::Values(
        GoodLine{"Wait", "wait 30", Counted(ScriptCommandType::Wait, 30)},
        GoodLine{"WaitZero", "wait 0", Counted(ScriptCommandType::Wait, 0)},
        GoodLine{"TouchDownDefaultFinger", "touch down 100 200",
                 Touch(ScriptCommandType::Touch, ScriptPhase::Down, {100, 200}, 0)},
        GoodLine{"TouchMoveFinger", "touch move 1.25 2.5 3",
                 Touch(ScriptCommandType::Touch, ScriptPhase::Move, {1.25f, 2.5f}, 3)},
        GoodLine{"TouchUpBigFinger", "touch up 0 0 -9000000000",
                 Touch(ScriptCommandType::Touch, ScriptPhase::Up, {0, 0}, -9000000000LL)},
        GoodLine{"TouchCancel", "touch cancel 5 6 1", Touch(ScriptCommandType::Touch, ScriptPhase::Cancel, {5, 6}, 1)},
        GoodLine{"Tap", "tap 12.5 -3", TapCommand()},
        GoodLine{"Drag", "drag 10 20 300.5 40 10", DragCommand()},
        GoodLine{"TouchWorld", "touch-world down -4 7.5",
                 Touch(ScriptCommandType::TouchWorld, ScriptPhase::Down, {-4, 7.5f}, 0)},
        GoodLine{"TouchWorldFinger", "touch-world up 1 2 1",
                 Touch(ScriptCommandType::TouchWorld, ScriptPhase::Up, {1, 2}, 1)},
        GoodLine{"MouseDown", "mouse down 3 4 1", Mouse(ScriptPhase::Down, {3, 4}, 1)},
        GoodLine{"MouseMove", "mouse move 3 4", Mouse(ScriptPhase::Move, {3, 4}, 0)},
        GoodLine{"Wheel", "wheel 0 -1.5", WheelCommand()},
        GoodLine{"KeyPress", "key press space", Key(ScriptPhase::Press, KeyCode::Space)},
        GoodLine{"KeyNameWithSpace", "key down Left Shift", Key(ScriptPhase::Down, KeyCode::LeftShift)},
        GoodLine{"KeyUp", "key up escape", Key(ScriptPhase::Up, KeyCode::Escape)},
        GoodLine{"ClickNameWithSpaces", "click   Layer 0 Button 1  ",
                 WithText(ScriptCommandType::Click, "Layer 0 Button 1")},
        GoodLine{"Screenshot", "screenshot out/shot one.png",
                 WithText(ScriptCommandType::Screenshot, "out/shot one.png")},
        GoodLine{"Dump", "dump state.json", WithText(ScriptCommandType::Dump, "state.json")},
        GoodLine{"Log", "log run.log", WithText(ScriptCommandType::Log, "run.log")},
        GoodLine{"Quit", "quit", Make(ScriptCommandType::Quit)},
        GoodLine{"Background", "background", Make(ScriptCommandType::Background)},
        GoodLine{"TabsAndCarriageReturn", "\twait\t5\r", Counted(ScriptCommandType::Wait, 5)}),
    [](const auto& info) { return std::string(info.param.name); });

// A script that must fail, the 1-based line to blame and the words to look for. Some rows check
// only the allowed range, so the rest of the message can be reworded without touching them.
struct BadScript {
    const char* name;
    const char* text;
    int line;
    const char* error; // a fragment of the message
};

class ScriptBadLineTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptBadLineTest, NamesTheLineAndTheProblem) {
    const AutomationScript::Result result = AutomationScript::Parse(GetParam().text);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.errorLine, GetParam().line);
    // Searches for the fragment anywhere in the message and prints the whole message when it is
    // absent.
    EXPECT_NE(result.error.find(GetParam().error), std::string::npos) << result.error;
}

// Line numbers count comments and blank lines: in CountAfterCommentsAndBlanks the bad "wait x" is
// the fifth line, though only the second command. Limits are inclusive, so a wait of 100000001 is
// just over. In rows with raw bytes, a C++ hex escape swallows each hex digit after it; the
// letters that follow here, 'm' and 'w', are not hex digits and end it.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBadLineTest,
    ::testing::Values(
        BadScript{"UnknownCommand", "wait 1\njump 3", 2, "unknown command 'jump'"},
        BadScript{"CommandsAreLowerCase", "WAIT 1", 1, "unknown command 'WAIT'"},
        BadScript{"CountAfterCommentsAndBlanks", "# start\n\n   \nwait 1\nwait x", 5, "must be a whole number"},
        BadScript{"NegativeWait", "wait -1", 1, "0..100000000"},
        BadScript{"FractionalWait", "wait 1.5", 1, "must be a whole number"},
        BadScript{"WaitTooLong", "wait 100000001", 1, "0..100000000"},
        BadScript{"MissingNumber", "touch down 5", 1, "missing Y"},
        BadScript{"BadPhase", "touch press 1 2", 1, "expected down|move|up|cancel, got 'press'"},
        BadScript{"NotANumber", "tap ten 2", 1, "X must be a number, got 'ten'"},
        BadScript{"InfinityIsNotAPosition", "tap inf 2", 1, "X must be a number"},
        BadScript{"NoPlusSign", "tap +1 2", 1, "X must be a number"},
        BadScript{"NoHexadecimal", "tap 0x10 2", 1, "X must be a number"},
        BadScript{"NoBareExponent", "tap 1e 2", 1, "X must be a number"},
        BadScript{"NoNotANumber", "tap 1 nan", 1, "Y must be a number"},
        BadScript{"TrailingWords", "tap 1 2 3 4", 1, "unexpected '4' at the end"},
        BadScript{"TapHoldsAFrameAtLeast", "tap 1 2 0", 1, "FRAMES must be a whole number 1..100000000"},
        BadScript{"DragNeedsFrames", "drag 0 0 10 10 0", 1, "1..100000000"},
        BadScript{"MouseButtonRange", "mouse down 1 1 3", 1, "0..2"},
        BadScript{"MouseMoveTakesNoButton", "mouse move 1 1 0", 1, "unexpected '0'"},
        BadScript{"UnknownKey", "key press hyperspace", 1, "unknown key 'hyperspace'"},
        BadScript{"KeyWithoutName", "key down", 1, "missing NAME"},
        BadScript{"ClickWithoutName", "click", 1, "missing OBJECT-NAME"},
        BadScript{"DumpWithoutFile", "dump  ", 1, "missing FILE"},
        BadScript{"QuitTakesNothing", "quit now", 1, "unexpected 'now'"},
        BadScript{"TrailingCommentIsNotAComment", "wait 3 # three", 1, "unexpected '# three'"},
        BadScript{"FirstBadLineWins", "tap x 1\njump", 1, "X must be a number"},
        BadScript{"BinaryBytesAreShownEscaped", "wait 1\nj\x01mp\xFF 2", 2, "unknown command 'j\\x01mp\\xFF'"},
        BadScript{"AByteOrderMarkOnlyAtTheStart", "wait 1\n\xEF\xBB\xBFwait 1", 2,
                  "unknown command '\\xEF\\xBB\\xBFwait'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A long line is named by its number and shown by its first 80 bytes only.
TEST(AutomationScriptTest, LinesOverTheLimitAreRefusedShortly) {
    // "click " takes 6 bytes, so the whole line is exactly kMaxLineBytes long and must still be
    // accepted.
    const std::string atLimit = "click " + std::string(AutomationScript::kMaxLineBytes - 6, 'b');
    EXPECT_TRUE(AutomationScript::Parse("wait 1\n" + atLimit).ok());
    // Six bytes over the limit, because the name alone already fills it.
    const std::string tooLong = "click " + std::string(AutomationScript::kMaxLineBytes, 'b');
    const AutomationScript::Result result = AutomationScript::Parse("wait 1\n" + tooLong + "\nwait 2");
    EXPECT_EQ(result.errorLine, 2);
    // The 80 bytes shown are "click " and 74 letters. The 1000 is written out, so a change to
    // kMaxLineBytes has to be repeated here.
    EXPECT_EQ(result.error, "line longer than 1000 bytes: '" + tooLong.substr(0, 80) + "...'");
}

// The mark must not become part of the first word; the bad-line table covers the same bytes on a
// later line, where they are an error.
TEST(AutomationScriptTest, AByteOrderMarkAtTheStartIsSkipped) {
    const AutomationScript::Result result = AutomationScript::Parse("\xEF\xBB\xBFwait 2\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 1u);
    EXPECT_EQ(result.commands[0].count, 2);
}

TEST(AutomationScriptTest, CommentsAndBlankLinesAreSkippedAndLinesNumbered) {
    const AutomationScript::Result result = AutomationScript::Parse("# a comment\n\nwait 2\n  # indented\r\ntap 1 2\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].line, 3);
    EXPECT_EQ(result.commands[1].line, 5);
    // An empty script is valid and holds no commands.
    EXPECT_TRUE(AutomationScript::Parse("").ok());
    EXPECT_TRUE(AutomationScript::Parse("").commands.empty());
}

// The expected line stops after the two coordinates; the test adds the frame count itself.
struct FormattedPosition {
    const char* name;
    ScreenPoint at;
    const char* line;
};

class ScriptFormatTest : public ::testing::TestWithParam<FormattedPosition> {};

// Positions are written in the fewest digits, fixed or scientific,
// whichever is shorter.
TEST_P(ScriptFormatTest, WritesTheShortestForm) {
    ScriptCommand tap = Make(ScriptCommandType::Tap);
    tap.at = GetParam().at;
    tap.count = AutomationScript::kTapFrames;
    // Format writes the frame count even when it is the default, hence the " 6", which has to
    // match kTapFrames.
    EXPECT_EQ(AutomationScript::Format(tap), std::string(GetParam().line) + " 6");
}

// 1e-07 beats 0.0000001 by 5 characters to 9, and 1e+10 beats eleven digits. 0.001 and 1e-03 are
// equally long, and the fixed form wins the tie. 16777216 stays fixed because its scientific form
// needs more characters. Negative zero keeps its sign, and a third needs eight digits to read back
// as the same float.
INSTANTIATE_TEST_SUITE_P(
    AutomationScript, ScriptFormatTest,
    ::testing::Values(FormattedPosition{"Whole", {100, 0}, "tap 100 0"},
                      FormattedPosition{"Fractions", {300.5f, 0.1f}, "tap 300.5 0.1"},
                      FormattedPosition{"NegativeAndNegativeZero", {-12.25f, -0.0f}, "tap -12.25 -0"},
                      FormattedPosition{"SmallIsScientific", {1e-7f, 0.001f}, "tap 1e-07 0.001"},
                      FormattedPosition{"LargeIsScientific", {1e10f, 16777216.0f}, "tap 1e+10 16777216"},
                      FormattedPosition{"AllDigits", {1.0f / 3.0f, 639.999f}, "tap 0.33333334 639.999"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes a list of commands as one script and parses it again, so Format and Parse must agree on
// each form. The values are chosen to be hard to write: a finger close to the lowest 64-bit
// number, fractions with no exact binary form, and 16777217, which a float cannot hold and so is
// stored as a neighbouring value.
TEST(AutomationScriptTest, FormattedCommandsReadBackExactly) {
    std::vector<ScriptCommand> commands = {
        Counted(ScriptCommandType::Wait, 7),
        Touch(ScriptCommandType::Touch, ScriptPhase::Move, {0.1f, 1.0f / 3.0f},
              std::numeric_limits<std::int64_t>::min() + 1),
        Touch(ScriptCommandType::Touch, ScriptPhase::Cancel, {-0.0f, 16777217.0f}, 2),
        Touch(ScriptCommandType::TouchWorld, ScriptPhase::Up, {-16.5f, 16.5f}, 1),
        TapCommand(),
        DragCommand(),
        Mouse(ScriptPhase::Up, {639.999f, 1e-7f}, 2),
        Mouse(ScriptPhase::Move, {3, 4}, 0),
        WheelCommand(),
        Key(ScriptPhase::Down, KeyCode::KeypadPlus),
        Key(ScriptPhase::Press, KeyCode::PageUp),
        WithText(ScriptCommandType::Click, "Layer 0 Button 1"),
        WithText(ScriptCommandType::Screenshot, "a b.png"),
        WithText(ScriptCommandType::Dump, "d.json"),
        WithText(ScriptCommandType::Log, "l.txt"),
        Make(ScriptCommandType::Quit),
        Make(ScriptCommandType::Background),
    };
    std::string text;
    // Format returns the line without its end, so the newline is added here and each command gets
    // a line of its own.
    for (ScriptCommand& c : commands) text += AutomationScript::Format(c) + "\n";
    const AutomationScript::Result result = AutomationScript::Parse(text);
    ASSERT_TRUE(result.ok()) << result.error << " on line " << result.errorLine << ":\n" << text;
    // Equal sizes are required before the loop, which indexes both lists with the same i.
    ASSERT_EQ(result.commands.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        commands[i].line = static_cast<int>(i) + 1;
        EXPECT_EQ(result.commands[i], commands[i]) << AutomationScript::Format(commands[i]);
    }
}

} // namespace
} // namespace engine::testing

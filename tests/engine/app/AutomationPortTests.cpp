// The automation port: when each command's input lands, what the other
// commands call, and how failures are reported.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/AutomationPort.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/core/Log.h"
#include "tests/engine/app/InputFrames.h"

namespace engine::testing {
namespace {

using Frames = std::vector<std::vector<std::string>>;

// For scripts that are meant to be valid. A parse error is recorded with its text and the test
// goes on; tests that expect an error call the script parser directly.
std::vector<ScriptCommand> Parse(const std::string& text) {
    AutomationScript::Result result = AutomationScript::Parse(text);
    EXPECT_TRUE(result.ok()) << result.error;
    return result.commands;
}

// The log is global and the tests count exact messages, so it is emptied before each one. Output
// to stderr is silenced because several tests cause errors on purpose, and it is switched on again
// afterwards for whatever runs next.
class AutomationPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        Log::Clear();
    }
    void TearDown() override { Log::setStderrEnabled(true); }
};

// Holds one list of events for each frame, in order. An empty list is a check too: no input may
// land in that frame.
struct TimingCase {
    const char* name;
    const char* script;
    Frames frames;
};

class PortTimingTest : public AutomationPortTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(PortTimingTest, InputLandsInTheFrameItIsDue) {
    // These scripts contain only input and waits, so the port needs no actions.
    AutomationPort port(Parse(GetParam().script), {});
    const Frames& expected = GetParam().frames;
    // The number of frames run comes from the expected list, so an empty last frame also proves
    // that no input arrives late.
    EXPECT_EQ(RunPort(port, static_cast<int>(expected.size())), expected);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// A wait of n puts the next command n frames later: down in frame 0, wait 2, up in frame 2. A tap,
// drag or key press takes up frames by itself. A tap held for 1 goes down in frame 0 and up in
// frame 1, and the next command starts in frame 2. A drag over 3 frames goes down, moves in three
// equal steps of 10, and is released one frame after the last move. The optional last number of a
// touch is its pointer, 0 if left out.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PortTimingTest,
    ::testing::Values(
        TimingCase{"WaitSeparatesFrames",
                   "touch down 10 20\nwait 2\ntouch up 10 20",
                   {{"touch down 0 (10, 20)"}, {}, {"touch up 0 (10, 20)"}, {}}},
        TimingCase{"WaitZeroIsNoWait", "wait 0\ntouch down 1 1 4", {{"touch down 4 (1, 1)"}}},
        TimingCase{"TapsFollowEachOther",
                   "tap 1 2 1\ntap 3 4 2",
                   {{"touch down 0 (1, 2)"},
                    {"touch up 0 (1, 2)"},
                    {"touch down 0 (3, 4)"},
                    {},
                    {"touch up 0 (3, 4)"},
                    {}}},
        TimingCase{"ATapHoldsSixFramesByDefault",
                   "tap 1 2",
                   {{"touch down 0 (1, 2)"}, {}, {}, {}, {}, {}, {"touch up 0 (1, 2)"}, {}}},
        TimingCase{"DragTakesItsFrames",
                   "drag 0 0 30 0 3\ntouch down 5 5 1",
                   {{"touch down 0 (0, 0)"},
                    {"touch move 0 (10, 0)"},
                    {"touch move 0 (20, 0)"},
                    {"touch move 0 (30, 0)"},
                    {"touch up 0 (30, 0)"},
                    {"touch down 1 (5, 5)"}}},
        TimingCase{"KeyPressTakesTwoFrames",
                   "key press space\nkey down a\nwait 1\nkey up a",
                   {{"key down space"}, {"key up space"}, {"key down a"}, {"key up a"}}},
        TimingCase{"CommandsWithoutWaitShareAFrame",
                   "mouse down 1 2 0\nmouse move 3 4\nwheel 0 1\nmouse up 3 4 0\ntouch cancel 3 4 2",
                   {{"mouse down 0 (1, 2)", "mouse move (3, 4)", "wheel (0, 1)", "mouse up 0 (3, 4)",
                     "touch cancel 2 (3, 4)"},
                    {}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutomationPortTest, FinishedOnceTheLastWaitHasPassed) {
    AutomationPort port(Parse("tap 1 1 1\nwait 2"), {});
    std::vector<bool> finished;
    for (int i = 0; i < 5; ++i) {
        port.BeginFrame();
        // Read after the frame has begun, so each entry tells whether anything was still pending
        // once that frame's commands had run.
        finished.push_back(port.finished());
    }
    // Frames 0-1 the tap, 2-3 the wait; the frame 4 begins with nothing left.
    EXPECT_EQ(finished, (std::vector<bool>{false, false, false, false, true}));

    // An empty script is finished before any frame has begun.
    AutomationPort empty({}, {});
    EXPECT_TRUE(empty.finished());
}

TEST_F(AutomationPortTest, QuitCallsTheActionAndRunsNothingAfter) {
    int quits = 0;
    AutomationPort::Actions actions;
    actions.quit = [&] { ++quits; };
    // The touch follows without a wait, so it would land in the same frame as quit if the port
    // went on reading. Frames run after that must not call quit again.
    AutomationPort port(Parse("wait 1\nquit\ntouch down 1 1"), actions);
    const Frames frames = RunPort(port, 3);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(port.finished());
    EXPECT_EQ(frames, (Frames{{}, {}, {}}));
}

TEST_F(AutomationPortTest, FileCommandsAndClickCallTheirActions) {
    std::vector<std::string> calls;
    // The inner function outlives this call, so it copies the pointer to the word and refers only
    // to the list, which lives as long as the test.
    auto record = [&](const char* what) {
        return [&calls, what](const std::string& argument, std::string&) {
            calls.push_back(std::string(what) + " " + argument);
            return true;
        };
    };
    AutomationPort::Actions actions;
    actions.screenshot = record("screenshot");
    actions.dump = record("dump");
    actions.log = record("log");
    actions.click = record("click");
    // The click's argument is the rest of its line, so a name with a space needs no quotes.
    AutomationPort port(Parse("click Demo Button\nwait 1\nscreenshot a.png\ndump b.json\nlog c.txt"), actions);

    port.BeginFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"click Demo Button"}));
    // The wait has passed, and the three file commands all run in this frame in script order.
    port.BeginFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"click Demo Button", "screenshot a.png", "dump b.json", "log c.txt"}));
    EXPECT_EQ(port.failures(), 0);
}

TEST_F(AutomationPortTest, FailedCommandsLogTheirLineAndTheScriptGoesOn) {
    // The text an action leaves in its error argument is what the log shows after the script line.
    AutomationPort::Actions actions;
    actions.click = [](const std::string& name, std::string& error) {
        error = "no active object named '" + name + "'";
        return false;
    };
    // No screenshot action: the command cannot run in this run.
    AutomationPort port(Parse("# clicks\nclick Nothing\nscreenshot x.png\ntouch down 1 1"), actions);
    const Frames frames = RunPort(port, 1);
    EXPECT_EQ(port.failures(), 2);
    EXPECT_EQ(Log::Count(LogLevel::Error, "script line 2: no active object named 'Nothing'"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "script line 3: not available in this run"), 1u);
    EXPECT_EQ(frames, (Frames{{"touch down 0 (1, 1)"}}));
}

// A program's verbs parse only while they are set, run in their frame, and
// a verb that fails logs its line like any command; a verb reads back as
// its word.
TEST_F(AutomationPortTest, VerbsRunTheProgramsOperations) {
    // This depends on no verbs being set yet, which is why the tests that set some clear them at
    // the end.
    EXPECT_EQ(AutomationScript::Parse("undo").error, "unknown command 'undo'");
    int undos = 0;
    // The first verb always succeeds and counts its calls; the second always fails with its own
    // message.
    ScriptVerbs::Set({{"undo", [&undos](std::string&) { return ++undos > 0; }},
                      {"redo", [](std::string& error) {
                           error = "nothing to redo";
                           return false;
                       }}});
    EXPECT_EQ(AutomationScript::Parse("undo now").error, "undo: unexpected 'now' at the end");
    // Parsed after the verbs were set, since their words are unknown before that.
    const std::vector<ScriptCommand> commands = Parse("undo\nwait 1\nundo\nredo");
    EXPECT_EQ(AutomationScript::Format(commands[0]), "undo");
    AutomationPort port(commands, {});
    port.BeginFrame();
    EXPECT_EQ(undos, 1);
    port.BeginFrame();
    EXPECT_EQ(undos, 2);
    EXPECT_EQ(Log::Count(LogLevel::Error, "script line 4: nothing to redo"), 1u);
    // The verbs are global and refer to this test's local counter, so they must be gone before it
    // is.
    ScriptVerbs::Set({});
}

// A verb that takes an argument gets the rest of its line, needs one, and
// reads back as written.
TEST_F(AutomationPortTest, VerbsWithAnArgumentGetTheRestOfTheLine) {
    std::vector<std::string> got;
    // The function for use without an argument is null, and the third entry takes the argument
    // instead. That makes the argument required, so the bare word does not parse.
    ScriptVerbs::Set({{"export", nullptr, [&got](const std::string& argument, std::string& error) {
                           got.push_back(argument);
                           // The message is filled in either way; the returned value alone decides
                           // that only "bad" fails.
                           error = "cannot write " + argument;
                           return argument != "bad";
                       }}});
    EXPECT_EQ(AutomationScript::Parse("export").error, "export: missing argument");
    // Spaces around the argument are dropped while the one inside the file name stays, so the
    // formatted command is tidier than the script line.
    const std::vector<ScriptCommand> commands = Parse("export  my park.json \nexport bad");
    EXPECT_EQ(AutomationScript::Format(commands[0]), "export my park.json");
    AutomationPort port(commands, {});
    port.BeginFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"my park.json", "bad"}));
    EXPECT_EQ(Log::Count(LogLevel::Error, "script line 2: cannot write bad"), 1u);
    ScriptVerbs::Set({});
}

TEST_F(AutomationPortTest, TouchWorldTouchesWhereTheBoardPointIsOnScreen) {
    AutomationPort::Actions actions;
    actions.worldToScreen = [](float x, float z, std::string& error) -> std::optional<ScreenPoint> {
        if (z < 0) {
            error = "behind the camera";
            return std::nullopt;
        }
        return ScreenPoint{x * 10 + 320, z * 10 + 240};
    };
    AutomationPort port(Parse("touch-world down 2 3\nwait 1\ntouch-world move 4 -1\ntouch-world up 4 5 1"), actions);
    // The failed move gives no input and does not hold up the script, so the release that follows
    // it still lands in frame 1, with pointer 1 at (360, 290).
    EXPECT_EQ(RunPort(port, 2), (Frames{{"touch down 0 (340, 270)"}, {"touch up 1 (360, 290)"}}));
    EXPECT_EQ(Log::Count(LogLevel::Error, "script line 3: behind the camera"), 1u);
}

} // namespace
} // namespace engine::testing

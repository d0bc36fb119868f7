// Recording a session's input as a script, and replaying that script
// through the automation port: every frame sees the same input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/AutomationPort.h"
#include "engine/app/AutomationScript.h"
#include "engine/app/InputRecorder.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Files.h"
#include "tests/engine/app/InputFrames.h"

namespace engine::testing {
namespace {

using Frames = std::vector<std::vector<std::string>>;

/// A live session stands in as a scripted source: frames of raw events as a
/// window system reports them, gaps included.
ScriptedInputSource Session() {
    ScriptedInputSource live;
    live.Add(InputEvent::MouseMove({10.5f, 700}), 0);
    live.Add(InputEvent::MouseDown(0, {10.5f, 700}), 0);
    live.Add(InputEvent::MouseMove({12.25f, 690.125f}), 1);
    live.Add(InputEvent::MouseUp(0, {12.25f, 690.125f}), 4);
    live.Add(InputEvent::MouseWheel({0, -0.25f}), 4);
    // This id needs about 53 bits and is negative, so it only survives recording and replay if ids
    // are kept as signed 64-bit integers. Cut to 32 bits, its up event on frame 10 would no longer
    // match the session's.
    live.Add(InputEvent::TouchDown(-6004799503160661LL, {100, 100}), 9);
    live.Add(InputEvent::TouchDown(7, {300, 120}), 9);
    // One third has no finite decimal form, so this position tests how the script writes and reads
    // floats.
    live.Add(InputEvent::TouchMove(7, {1.0f / 3.0f, 200}), 10);
    live.Add(InputEvent::TouchUp(-6004799503160661LL, {100, 100}), 10);
    live.Add(InputEvent::TouchCancel(7, {1.0f / 3.0f, 200}), 11);
    live.Add(InputEvent::KeyDown(KeyCode::Escape), 11);
    live.Add(InputEvent::KeyDown(KeyCode::LeftShift), 12);
    live.Add(InputEvent::KeyUp(KeyCode::Escape), 12);
    live.Add(InputEvent::KeyUp(KeyCode::LeftShift), 30);
    live.Add(InputEvent::MouseDown(2, {0, 0}), 30);
    return live;
}

// Frames count from 0 and the last event is on frame 30, so frames 31 to 39 are empty. The
// recording must hold that silence too, or the replay would end early.
constexpr int kSessionFrames = 40; // the session goes on quietly after its last event

// Parses the script, plays it through an automation port for the given number of frames and
// returns what each frame saw. The checks are EXPECT, not ASSERT, because the function returns a
// value; a script that fails to parse is reported with its line and whatever commands it gave are
// still run.
Frames Replay(const std::string& script, int frames) {
    AutomationScript::Result parsed = AutomationScript::Parse(script);
    EXPECT_TRUE(parsed.ok()) << parsed.error << " on line " << parsed.errorLine << ":\n" << script;
    AutomationPort port(parsed.commands, {});
    const Frames out = RunPort(port, frames);
    // The script's closing wait covers the last polled frame, so finished() is asked only after
    // one more frame has begun.
    port.BeginFrame();
    EXPECT_TRUE(port.finished()) << "the replay ends where the session did";
    return out;
}

TEST(InputRecorderTest, ReplayingTheRecordingGivesEveryFrameTheSameInput) {
    ScriptedInputSource live = Session();
    InputRecorder recorder(live);
    const Frames recorded = PollFrames(recorder, kSessionFrames);
    // Quiet frames count as well: the events fall on only 8 different frames, yet 40 are expected.
    EXPECT_EQ(recorder.frames(), static_cast<std::uint64_t>(kSessionFrames));

    EXPECT_EQ(Replay(recorder.Script(), kSessionFrames), recorded);
}

TEST(InputRecorderTest, PassesTheLiveInputOnUnchanged) {
    ScriptedInputSource live = Session();
    // The comparison needs a second, equal session, because both runs must start at frame 0 of a
    // source that nobody has polled.
    ScriptedInputSource reference = Session();
    InputRecorder recorder(live);
    EXPECT_EQ(PollFrames(recorder, kSessionFrames), PollFrames(reference, kSessionFrames));
}

TEST(InputRecorderTest, NormalisedPositionsAreRecordedInPixels) {
    ScriptedInputSource live;
    InputEvent down = InputEvent::TouchDown(3, {0.25f, 0.5f});
    // Marks the position as fractions of the screen. With the 800 x 600 screen below, (0.25, 0.5)
    // becomes 0.25 * 800 = 200 and 0.5 * 600 = 300.
    down.positionNormalized = true;
    live.Add(down);
    // The screen size comes with the frame, as a source reporting fractions sets it.
    class Sized final : public InputSource {
    public:
        explicit Sized(InputSource& inner) : inner_(inner) {}
        void Poll(InputFrame& next) override {
            inner_.Poll(next);
            // The size is set after the inner poll, so nothing the inner source does to the frame
            // can replace it.
            next.screenWidth = 800;
            next.screenHeight = 600;
        }

    private:
        InputSource& inner_;
    } sized(live);
    InputRecorder recorder(sized);
    const Frames recorded = PollFrames(recorder, 2);

    EXPECT_EQ(recorded, (Frames{{"touch down 3 (200, 300)"}, {}}));
    // The replay gets no screen size from a wrapper like Sized, so it can match only if the script
    // holds pixels.
    EXPECT_EQ(Replay(recorder.Script(), 2), recorded);
}

TEST(InputRecorderTest, ScriptHasTheHeaderAsCommentsAndWaitsBetweenFrames) {
    ScriptedInputSource live;
    live.Add(InputEvent::KeyDown(KeyCode::Space), 2);
    InputRecorder recorder(live, "recorded at 640x480\nreplay with --script");
    PollFrames(recorder, 5);
    // Frames 0 and 1 are empty, which gives "wait 2"; the key falls on frame 2, and "wait 3"
    // covers frames 2, 3 and 4, making the 5 polled. Each line of the header gets its own "# ", so
    // a line break in it can't turn into a command.
    EXPECT_EQ(recorder.Script(), "# recorded at 640x480\n# replay with --script\nwait 2\nkey down space\nwait 3\n");
}

TEST(InputRecorderTest, WritesTheScriptToAFile) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "wm_app_recording_test.txt";
    ScriptedInputSource live;
    live.Tap({5, 6});
    InputRecorder recorder(live);
    PollFrames(recorder, 3);
    ASSERT_TRUE(recorder.WriteTo(file));
    // A failed read becomes an empty string and shows up as a mismatch instead of an exception.
    EXPECT_EQ(Files::ReadText(file).value_or(""), recorder.Script());
    std::filesystem::remove(file);
}

} // namespace
} // namespace engine::testing

// The scripted source: frames from a list, events at frame offsets, and the
// tap, drag and key-press gestures, read back through Input.
#include <vector>

#include "tests/engine/input/InputTestFixture.h"

namespace engine::testing {
namespace {

using ScriptedInputSourceTest = InputTest;

TEST_F(ScriptedInputSourceTest, FramesFromAListComeOnePerPoll) {
    const std::vector<InputEvent> first{InputEvent::KeyDown(KeyCode::A)};
    const std::vector<InputEvent> second{InputEvent::KeyDown(KeyCode::B)};
    source.PushFrame(first);
    // An empty frame takes a place in the queue like any other, which makes a pause between two
    // inputs.
    source.PushFrame({});
    source.PushFrame(second);
    EXPECT_EQ(source.pendingFrames(), 3);

    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    EXPECT_EQ(source.pendingFrames(), 0);

    InputFrame after;
    // Polled directly, because through Input an empty queue would look the same as an empty frame.
    source.Poll(after);
    EXPECT_TRUE(after.events.empty()) << "an empty queue reports nothing";
}

TEST_F(ScriptedInputSourceTest, AddPutsEventsAtTheirFrameInOrder) {
    // Offsets count from the next poll. Offset 2 makes the queue three frames long, with empty
    // frames before it. The later calls fill frame 0 and then append to frame 2, so the order
    // inside a frame is the order of the calls and not of the keys.
    source.Add(InputEvent::KeyDown(KeyCode::C), 2);
    source.Add(InputEvent::KeyDown(KeyCode::A));
    source.Add(InputEvent::KeyDown(KeyCode::B), 2);
    EXPECT_EQ(source.pendingFrames(), 3);

    InputFrame frame;
    source.Poll(frame);
    ASSERT_EQ(frame.events.size(), 1u);
    EXPECT_EQ(frame.events[0].key, KeyCode::A);
    // The same frame object is polled again, so its events are emptied to let the next check see
    // only what that poll adds.
    frame.events.clear();
    source.Poll(frame);
    EXPECT_TRUE(frame.events.empty());
    source.Poll(frame);
    ASSERT_EQ(frame.events.size(), 2u);
    EXPECT_EQ(frame.events[0].key, KeyCode::C);
    EXPECT_EQ(frame.events[1].key, KeyCode::B);
}

TEST_F(ScriptedInputSourceTest, TapIsDownThenUp) {
    // The result is the first offset after the gesture: down at 0, up at 1, so 2. The 3 is the
    // finger's id, while GetTouch takes a place in the list, where this finger is at 0.
    const int next = source.Tap({50, 60}, 3);
    EXPECT_EQ(next, 2);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{50, 60}));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputSourceTest, AHeldTapStaysDownItsFrames) {
    // The last argument is the number of frames the finger is down. Three of those, Began
    // included, plus one for the lift make 4.
    EXPECT_EQ(source.Tap({5, 6}, 0, 0, 3), 4);
    std::vector<TouchPhase> phases;
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Stationary,
                                                TouchPhase::Ended}));
}

TEST_F(ScriptedInputSourceTest, GesturesChainThroughTheirReturnedOffsets) {
    int next = source.Tap({10, 10});
    // Starts where the tap stopped. The tap takes frames 0 and 1, the key goes down in 2 and up in
    // 3, so the next free offset is 4. The loop runs one frame more to show that nothing is left
    // over.
    next = source.PressKey(KeyCode::Space, next);
    EXPECT_EQ(next, 4);
    std::vector<bool> spaceDown;
    std::vector<int> touches;
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        spaceDown.push_back(Input::GetKeyDown("space"));
        touches.push_back(Input::touchCount());
    }
    EXPECT_EQ(spaceDown, (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(touches, (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST_F(ScriptedInputSourceTest, DragMovesInEqualStepsThenLifts) {
    const ScreenPoint from{100, 100};
    const ScreenPoint to{200, 40};
    // One frame for the down, four for the steps and one for the lift make 6. Each step moves by
    // (200 - 100) / 4 = 25 and (40 - 100) / 4 = -15, whole numbers that allow exact comparison.
    EXPECT_EQ(source.Drag(from, to, 4), 6);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, from);
    for (int step = 1; step <= 4; ++step) {
        Frame();
        const Touch& t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, TouchPhase::Moved) << "step " << step;
        EXPECT_EQ(t.deltaPosition, (ScreenPoint{25, -15})) << "step " << step;
        EXPECT_EQ(t.position, (ScreenPoint{100 + 25.0f * step, 100 - 15.0f * step})) << "step " << step;
    }
    // The lift has a frame of its own after the last step, so the final move is still seen as
    // Moved before the touch ends.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, to);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputSourceTest, TwoFingerDragsRunTogether) {
    // Both drags start at offset 0, so their events are merged into the same frames instead of
    // running one after the other. The second frame holds the first step of each: 30 / 3 = 10 and
    // 60 / 3 = 20.
    source.Drag({0, 0}, {0, 30}, 3, 0);
    source.Drag({100, 0}, {100, 60}, 3, 1);
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{0, 10}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (ScreenPoint{0, 20}));
}

TEST_F(ScriptedInputSourceTest, WrongArgumentsQueueNothing) {
    // Covers a negative offset for each kind of call, then a drag with no steps and a tap held for
    // no frames. The gestures hand back the start offset they were given, so a chain is not moved
    // on by a call that queued nothing. Each of the five calls logs one error.
    source.Add(InputEvent::KeyDown(KeyCode::A), -1);
    EXPECT_EQ(source.Tap({}, 0, -2), -2);
    EXPECT_EQ(source.PressKey(KeyCode::A, -1), -1);
    EXPECT_EQ(source.Drag({}, {1, 1}, 0, 0, 3), 3);
    EXPECT_EQ(source.Tap({}, 0, 1, 0), 1);
    EXPECT_EQ(source.pendingFrames(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Error, "ScriptedInputSource::"), 5u);
}

TEST_F(ScriptedInputSourceTest, ClearDropsEverythingQueued) {
    source.Drag({}, {10, 10}, 5);
    source.Clear();
    EXPECT_EQ(source.pendingFrames(), 0);
    // Polling after the clear works as with an empty queue, and no half-finished drag puts a
    // finger down.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
} // namespace engine::testing

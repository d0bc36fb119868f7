// Touches from touch events: phases over frames, changes that arrive within
// one poll, finger numbering, normalised positions and single-touch mode.
#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/input/InputTestFixture.h"

namespace engine::testing {
namespace {

using TouchInputTest = InputTest;

// The points are (30, 40) apart, which is the delta expected after a move from one to the other.
constexpr ScreenPoint kA{100, 200};
constexpr ScreenPoint kB{130, 240};

// The phase of every touch this frame, in order.
std::vector<TouchPhase> Phases() {
    // Comparing the returned list checks the number of touches, their order and their phases at
    // once; an empty list means that no finger is tracked.
    std::vector<TouchPhase> phases;
    for (const Touch& t : Input::touches()) phases.push_back(t.phase);
    return phases;
}

TEST_F(TouchInputTest, FingerGoesThroughEveryPhaseFrameByFrame) {
    Frame({InputEvent::TouchDown(0, kA)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, kA);
    // A new touch has no earlier position, so its delta is zero and not the distance from the
    // origin.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, ScreenPoint{});

    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Frame({InputEvent::TouchMove(0, kB)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, kB);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{30, 40}));

    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, ScreenPoint{});

    Frame({InputEvent::TouchUp(0, kB)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // The Ended touch was still counted in its own frame and goes away only now.
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchInputTest, MovesWithinOneFrameAddUpToTheDelta) {
    Frame({InputEvent::TouchDown(0, kA)});
    // The delta spans the whole frame, from (100, 200) to (125, 190), which is (25, -10).
    // Reporting only the last event would give (15, -10).
    Frame({InputEvent::TouchMove(0, {110, 200}), InputEvent::TouchMove(0, {125, 190})});
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{25, -10}));
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{125, 190}));
}

TEST_F(TouchInputTest, CancelEndsTheTouchAsCanceled) {
    Frame({InputEvent::TouchDown(0, kA)});
    Frame({InputEvent::TouchCancel(0, kA)});
    // A cancel has its own phase, so game code can tell it from a real lift and need not treat it
    // as a tap.
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Canceled});
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

// Changes that a slow frame gathers into one poll are spread over frames,
// one change per frame, so no Began or Ended is ever skipped.
struct OnePollCase {
    // Also used as the name of the generated test, so it must be unique and hold only letters,
    // digits or underscores.
    std::string name;
    std::vector<InputEvent> poll;
    std::vector<std::vector<TouchPhase>> framePhases; // from the polled frame on
    ScreenPoint firstPosition;                         // of the touch in the polled frame
};

void PrintTo(const OnePollCase& c, std::ostream* os) { *os << c.name; }

class OnePollTest : public InputTest, public ::testing::WithParamInterface<OnePollCase> {};

TEST_P(OnePollTest, EveryPhaseGetsItsFrame) {
    const OnePollCase& c = GetParam();
    // The whole list goes in as one frame. The later calls to Frame poll an empty queue, so
    // whatever changes after the first frame must come from events that Input held back.
    source.PushFrame(c.poll);
    Frame();
    // Stops here on failure, because the next line reads touch 0.
    ASSERT_GT(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).position, c.firstPosition);
    for (std::size_t frame = 0; frame < c.framePhases.size(); ++frame) {
        // Frame 0 has already run above, so only the later ones are advanced here.
        if (frame > 0) Frame();
        EXPECT_EQ(Phases(), c.framePhases[frame]) << "frame " << frame;
    }
}

using P = TouchPhase;
// In TapWithSlide the move is merged into the Began frame, so the position is already the second
// point while the lift waits. In the last case finger 0 has to wait for its lift, but finger 1
// still begins at once, turns Stationary while the first one ends and is then the only touch left.
INSTANTIATE_TEST_SUITE_P(
    TouchInput, OnePollTest,
    ::testing::Values(
        OnePollCase{"QuickTap", {InputEvent::TouchDown(0, kA), InputEvent::TouchUp(0, kA)},
                    {{P::Began}, {P::Ended}, {}}, kA},
        OnePollCase{"TapWithSlide",
                    {InputEvent::TouchDown(0, kA), InputEvent::TouchMove(0, kB), InputEvent::TouchUp(0, kB)},
                    {{P::Began}, {P::Ended}, {}}, kB},
        OnePollCase{"DownAndCancel", {InputEvent::TouchDown(0, kA), InputEvent::TouchCancel(0, kA)},
                    {{P::Began}, {P::Canceled}, {}}, kA},
        OnePollCase{"TwoTapsOfOneFinger",
                    {InputEvent::TouchDown(0, kA), InputEvent::TouchUp(0, kA), InputEvent::TouchDown(0, kB),
                     InputEvent::TouchUp(0, kB)},
                    {{P::Began}, {P::Ended}, {P::Began}, {P::Ended}, {}}, kA},
        OnePollCase{"TapOfOneFingerDoesNotHoldBackAnother",
                    {InputEvent::TouchDown(0, kA), InputEvent::TouchUp(0, kA), InputEvent::TouchDown(1, kB)},
                    {{P::Began, P::Began}, {P::Ended, P::Stationary}, {P::Stationary}}, kA}),
    [](const auto& info) { return info.param.name; });

TEST_F(TouchInputTest, FingerLiftedAndPutDownInOnePollEndsBeforeItBeginsAgain) {
    Frame({InputEvent::TouchDown(0, kA)});
    // The finger was already down, so the lift is this frame's one change and the new down waits.
    // The ending touch keeps the old position, and the new one appears a frame later at the new
    // point.
    Frame({InputEvent::TouchUp(0, kA), InputEvent::TouchDown(0, kB)});
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_EQ(Input::GetTouch(0).position, kA);
    Frame({});
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, kB);
}

TEST_F(TouchInputTest, FingersAreNumberedFromZeroWhateverTheSourceIds) {
    // The ids are one too large for 32 bits and one that is negative. Input numbers fingers by
    // arrival, so game code sees 0 and 1 whatever ids the source uses.
    Frame({InputEvent::TouchDown(9000000000LL, kA), InputEvent::TouchDown(-5, kB)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    // Later events find their finger by the source's id.
    Frame({InputEvent::TouchMove(-5, kA)});
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // A lifted finger's number is free again once its touch is gone.
    Frame({InputEvent::TouchUp(9000000000LL, kA), InputEvent::TouchDown(77, kB)});
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2) << "number 0 is still held by the ending touch";
    Frame({});
    // Finger 78 takes number 0, the lowest free one, but is listed last, after fingers 1 and 2.
    // The place in the list says nothing about the finger number.
    Frame({InputEvent::TouchDown(78, kB)});
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
}

TEST_F(TouchInputTest, EventsOfUnknownFingersAreIgnored) {
    Frame({InputEvent::TouchMove(3, kA), InputEvent::TouchUp(4, kA), InputEvent::TouchCancel(5, kA)});
    EXPECT_EQ(Input::touchCount(), 0);
    // Finger 3 was named in the stray move above. Its first real down must still begin a normal
    // touch, so the ignored event left no trace.
    Frame({InputEvent::TouchDown(3, kB)});
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
}

TEST_F(TouchInputTest, NormalisedPositionsAreScaledToTheScreen) {
    InputEvent down = InputEvent::TouchDown(0, {0.25f, 0.5f});
    down.positionNormalized = true;
    InputFrame frame;
    frame.events = {down};
    frame.screenWidth = 800;
    frame.screenHeight = 600;

    // PushFrame is given only events, so this small source supplies a frame that also has a screen
    // size. It copies the same frame out at each poll, which lets the test change one field and
    // poll again.
    struct OneFrameSource final : InputSource {
        InputFrame frame;
        void Poll(InputFrame& next) override { next = frame; }
    } sized;
    sized.frame = frame;
    Input::BeginFrame(&sized);
    ASSERT_EQ(Input::touchCount(), 1);
    // Each axis is scaled by its own side: 0.25 * 800 = 200 and 0.5 * 600 = 300.
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{200, 300}));

    // Without a screen size the position means nothing: the event is dropped, with a warning.
    Input::Reset();
    // Only the width is cleared and the height stays 600; one missing side is enough to drop the
    // event.
    sized.frame.screenWidth = 0;
    Input::BeginFrame(&sized);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning, "normalised positions"), 1u);
}

TEST_F(TouchInputTest, WithMultiTouchOffOnlyTheFirstFingerIsSeen) {
    Input::setMultiTouchEnabled(false);
    Frame({InputEvent::TouchDown(0, kA), InputEvent::TouchDown(1, kB)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, kA);

    // The ignored finger stays ignored, even after the first one lifts.
    Frame({InputEvent::TouchMove(1, kA), InputEvent::TouchUp(0, kA)});
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    Frame({InputEvent::TouchMove(1, kB)});
    EXPECT_EQ(Input::touchCount(), 0);
    Frame({InputEvent::TouchUp(1, kB)});
    EXPECT_EQ(Input::touchCount(), 0);

    // With every finger up again, the next one down is accepted and gets number 0, so ignoring the
    // second finger did not use up a number.
    Frame({InputEvent::TouchDown(2, kB)});
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(TouchInputTest, WithMultiTouchOffAFingerDownAsTheOtherLiftsBeginsNextFrame) {
    Input::setMultiTouchEnabled(false);
    Frame({InputEvent::TouchDown(0, kA)});
    // Unlike in the test above, the first finger lifts in the same poll before the second comes
    // down, so the second is accepted. It waits a frame so that two touches are never listed
    // together, and its move is merged into the start, which is why it begins at the first point.
    Frame({InputEvent::TouchUp(0, kA), InputEvent::TouchDown(1, kB), InputEvent::TouchMove(1, kA)});
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    Frame({});
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).position, kA);
}

TEST_F(TouchInputTest, NoSourceKeepsFingersDown) {
    Frame({InputEvent::TouchDown(0, kA)});
    // No source means no news, not a lift: the finger stays down and reads as Stationary.
    Input::BeginFrame(nullptr);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
}

TEST_F(TouchInputTest, GetTouchOutOfRangeLogsAndGivesAnEmptyTouch) {
    Frame({InputEvent::TouchDown(0, kA)});
    // With one finger down only index 0 is valid, so -1 and 1 are the nearest wrong ones. Index 1
    // is asked for twice to show that its error is logged once. The touch returned has finger
    // number -1, which no real finger gets, so a caller can recognise it.
    for (int index : {-1, 1, 1}) {
        const Touch& t = Input::GetTouch(index);
        EXPECT_EQ(t.fingerId, -1);
        EXPECT_EQ(t.phase, TouchPhase::Canceled);
    }
    EXPECT_EQ(Log::Count(LogLevel::Error, "no touch -1"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "no touch 1"), 1u) << "a repeated misuse is logged once";
}

} // namespace
} // namespace engine::testing

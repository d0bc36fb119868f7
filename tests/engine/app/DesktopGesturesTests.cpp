// Two-finger gestures made from the wheel and the turn keys: where the
// fingers go, poll by poll, and what a pinch-and-twist reader makes of them.
// (The SDL source feeds these; they are tested here without a window.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/DesktopGestures.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine::testing {
namespace {

using Step = DesktopGestures::Step;
// Handed to every poll as the point the fingers move around. ExpectPair checks the pair's midpoint
// against it.
constexpr ScreenPoint kCentre{400, 300};

// Each poll writes into a new, empty vector, so index i of the result holds just the events of
// poll i. A poll that yields nothing leaves an empty entry, which keeps the indexes in step with
// the polls.
std::vector<std::vector<InputEvent>> PollGestures(DesktopGestures& gestures, int polls) {
    std::vector<std::vector<InputEvent>> out;
    for (int i = 0; i < polls; ++i) {
        out.emplace_back();
        gestures.Poll(kCentre, out.back());
    }
    return out;
}

// Needs a frame with both fingers' events. Tests that may meet an empty frame skip it before
// calling this.
float Span(const std::vector<InputEvent>& frame) {
    return std::hypot(frame[0].position.x - frame[1].position.x, frame[0].position.y - frame[1].position.y);
}

/// Signed angle in degrees from finger B to finger A, anticlockwise positive (y up).
float Angle(const std::vector<InputEvent>& frame) {
    // atan2 gives the angle from -180 to 180 degrees. With finger A directly to the right of B it
    // is 0, and with A above B it is 90.
    return std::atan2(frame[0].position.y - frame[1].position.y, frame[0].position.x - frame[1].position.x) * 180.0f /
           3.14159265f;
}

// Finger A must come first in each frame, since Span and Angle rely on that order. The size is
// checked with ASSERT, which leaves this helper before the events are indexed.
void ExpectPair(const std::vector<InputEvent>& frame, InputEventType type) {
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].type, type);
    EXPECT_EQ(frame[1].type, type);
    EXPECT_EQ(frame[0].fingerId, DesktopGestures::kFingerA);
    EXPECT_EQ(frame[1].fingerId, DesktopGestures::kFingerB);
    // Always symmetric about the centre.
    EXPECT_FLOAT_EQ((frame[0].position.x + frame[1].position.x) * 0.5f, kCentre.x);
    EXPECT_FLOAT_EQ((frame[0].position.y + frame[1].position.y) * 0.5f, kCentre.y);
}

// One step and the pair's shape before and after it. The starting angle has no field because every
// gesture here begins at 0.
struct GestureCase {
    const char* name;
    Step step;
    float startSpan;
    float endSpan;
    float endAngle; // degrees
};

class OneStepGestureTest : public ::testing::TestWithParam<GestureCase> {};

// One step takes three polls: both fingers down at the starting span, one move to the final shape,
// then both up. The fourth poll shows that nothing follows and the gesture is no longer busy.
TEST_P(OneStepGestureTest, DownThenOneMoveThenUp) {
    const GestureCase& c = GetParam();
    DesktopGestures gestures;
    gestures.Add(c.step);
    const auto frames = PollGestures(gestures, 4);

    ExpectPair(frames[0], InputEventType::TouchDown);
    EXPECT_FLOAT_EQ(Span(frames[0]), c.startSpan);
    EXPECT_NEAR(Angle(frames[0]), 0.0f, 1e-4f) << "fingers start on a horizontal line";
    ExpectPair(frames[1], InputEventType::TouchMove);
    EXPECT_NEAR(Span(frames[1]), c.endSpan, 1e-3f);
    EXPECT_NEAR(Angle(frames[1]), c.endAngle, 1e-3f);
    ExpectPair(frames[2], InputEventType::TouchUp);
    EXPECT_TRUE(frames[3].empty());
    EXPECT_FALSE(gestures.busy());
}

// Zooming in multiplies the span by the step factor and zooming out divides by it, with the angle
// left at 0. A twist keeps its span and changes only the angle, positive for anticlockwise.
INSTANTIATE_TEST_SUITE_P(
    Steps, OneStepGestureTest,
    ::testing::Values(
        GestureCase{"ZoomInSpreads", Step::ZoomIn, DesktopGestures::kZoomInStartSpan,
                    DesktopGestures::kZoomInStartSpan * DesktopGestures::kZoomStepFactor, 0.0f},
        GestureCase{"ZoomOutPinches", Step::ZoomOut, DesktopGestures::kZoomOutStartSpan,
                    DesktopGestures::kZoomOutStartSpan / DesktopGestures::kZoomStepFactor, 0.0f},
        GestureCase{"TwistAnticlockwise", Step::TwistAnticlockwise, DesktopGestures::kTwistSpan,
                    DesktopGestures::kTwistSpan, DesktopGestures::kTwistDegrees},
        GestureCase{"TwistClockwise", Step::TwistClockwise, DesktopGestures::kTwistSpan,
                    DesktopGestures::kTwistSpan, -DesktopGestures::kTwistDegrees}),
    [](const auto& info) { return std::string(info.param.name); });

// Parts of a notch are carried over between calls: 0.5 + 1.75 makes 2.25, which is two steps with
// 0.25 left.
TEST(DesktopGesturesTest, WheelNotchesAddUpAndEachIsOneMove) {
    DesktopGestures gestures;
    gestures.AddWheel(0.5f);
    EXPECT_FALSE(gestures.busy()) << "half a notch is not a step yet";
    gestures.AddWheel(1.75f); // 2.25 notches: two steps in, a quarter kept
    const auto frames = PollGestures(gestures, 4);
    ExpectPair(frames[0], InputEventType::TouchDown);
    ExpectPair(frames[1], InputEventType::TouchMove);
    ExpectPair(frames[2], InputEventType::TouchMove);
    // Both steps belong to one gesture, so the second move scales the span left by the first and
    // does not start again from the initial span.
    EXPECT_NEAR(Span(frames[2]) / Span(frames[1]), DesktopGestures::kZoomStepFactor, 1e-4f);
    ExpectPair(frames[3], InputEventType::TouchUp);

    // 0.25 - 1.25 is exactly -1, so one step out is queued and nothing is left over.
    gestures.AddWheel(-1.25f); // with the kept quarter: one step out
    const auto out = PollGestures(gestures, 4);
    EXPECT_FLOAT_EQ(Span(out[0]), DesktopGestures::kZoomOutStartSpan);
    ExpectPair(out[2], InputEventType::TouchUp);
    EXPECT_TRUE(out[3].empty());
}

// Both steps are queued before the first poll. The zoom uses polls 0 to 2 and the twist polls 3 to
// 5, with no empty poll between lifting the fingers and putting them down again.
TEST(DesktopGesturesTest, AnotherKindOfStepLiftsTheFingersFirst) {
    DesktopGestures gestures;
    gestures.Add(Step::ZoomIn);
    gestures.Add(Step::TwistAnticlockwise);
    const auto frames = PollGestures(gestures, 6);
    ExpectPair(frames[0], InputEventType::TouchDown);
    ExpectPair(frames[1], InputEventType::TouchMove);
    ExpectPair(frames[2], InputEventType::TouchUp);
    ExpectPair(frames[3], InputEventType::TouchDown);
    EXPECT_FLOAT_EQ(Span(frames[3]), DesktopGestures::kTwistSpan);
    ExpectPair(frames[4], InputEventType::TouchMove);
    ExpectPair(frames[5], InputEventType::TouchUp);
}

// Eight steps out would shrink a single pair below kMinSpan, so the fingers lift and start again
// at a wider span. Eight moves, two downs and two ups take 12 of the 14 polls, and the rest are
// empty.
TEST(DesktopGesturesTest, ASpanBeyondTheLimitsStartsAFreshGesture) {
    DesktopGestures gestures;
    for (int i = 0; i < 8; ++i) gestures.Add(Step::ZoomOut);
    const auto frames = PollGestures(gestures, 14);
    int downs = 0;
    for (const auto& frame : frames) {
        if (frame.empty()) continue;
        // Looking at the first event is enough to count gestures, as both fingers go down in the
        // same poll.
        if (frame[0].type == InputEventType::TouchDown) ++downs;
        EXPECT_GE(Span(frame), DesktopGestures::kMinSpan);
    }
    EXPECT_EQ(downs, 2);
    EXPECT_FALSE(gestures.busy());
}

TEST(DesktopGesturesTest, AtMostTheMaximumOfStepsWait) {
    DesktopGestures gestures;
    // All 100 notches arrive in one call, more than may wait. Only kMaxPendingSteps moves come out
    // over the 60 polls, so a fast spin of the wheel does not keep zooming long afterwards.
    gestures.AddWheel(100.0f);
    int moves = 0;
    for (const auto& frame : PollGestures(gestures, 60)) {
        if (!frame.empty() && frame[0].type == InputEventType::TouchMove) ++moves;
    }
    EXPECT_EQ(moves, static_cast<int>(DesktopGestures::kMaxPendingSteps));
}

// What the game's two-finger reader sees: the distance ratio against the
// baseline taken when the second finger went down, and the twist's sign
// (z = dn.x * on.y - dn.y * on.x with d the fingers' vector, o the baseline).
TEST(DesktopGesturesTest, TouchReadersSeeAPinchAndATwist) {
    ScriptedInputSource source;
    // Input keeps its touches in static state shared by the whole program, so it is cleared before
    // this test and again at its end.
    Input::Reset();
    // One call is one frame: the gesture's events are pushed to the source first, because
    // BeginFrame then reads that frame from it.
    auto pollInto = [&](DesktopGestures& gestures) {
        std::vector<InputEvent> events;
        gestures.Poll(kCentre, events);
        source.PushFrame(events);
        Input::BeginFrame(&source);
    };
    // Takes the last two touches, so at least two must exist; the count is asserted before each
    // call.
    auto difference = [] {
        const ScreenPoint a = Input::GetTouch(Input::touchCount() - 1).position;
        const ScreenPoint b = Input::GetTouch(Input::touchCount() - 2).position;
        return a - b;
    };

    DesktopGestures zoom;
    zoom.Add(Step::ZoomIn);
    pollInto(zoom);
    ASSERT_EQ(Input::touchCount(), 2);
    const ScreenPoint baseline = difference();
    pollInto(zoom);
    ASSERT_EQ(Input::touchCount(), 2);
    const ScreenPoint spread = difference();
    // The baseline comes from the frame in which the fingers went down. One step in must read as
    // 150 percent of it.
    EXPECT_NEAR(std::hypot(spread.x, spread.y) / std::hypot(baseline.x, baseline.y) * 100.0f, 150.0f, 1e-3f);
    pollInto(zoom);
    // The lifted touch can still be read in the frame that ends it, with its phase set to Ended.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    DesktopGestures turn;
    turn.Add(Step::TwistClockwise);
    std::vector<InputEvent> down, move;
    turn.Poll(kCentre, down);
    turn.Poll(kCentre, move);
    const ScreenPoint on = down[0].position - down[1].position;
    const ScreenPoint dn = move[0].position - move[1].position;
    // With the baseline on = (s, 0), a clockwise turn by t gives dn = (s cos t, -s sin t), so z =
    // s * s * sin t, which is above 0. Swapping the fingers negates both vectors and leaves z the
    // same.
    EXPECT_GT(dn.x * on.y - dn.y * on.x, 0.0f) << "a clockwise twist reads z > 0";
    Input::Reset();
}

} // namespace
} // namespace engine::testing

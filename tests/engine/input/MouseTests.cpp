// The mouse: buttons, pointer, wheel, and the left button acting as finger 0.
#include <string>
#include <vector>

#include "tests/engine/input/InputTestFixture.h"

namespace engine::testing {
namespace {

using MouseInputTest = InputTest;

// The two points differ by (30, 40), the delta expected when a touch moves from the first to the
// second.
constexpr ScreenPoint kA{10, 20};
constexpr ScreenPoint kB{40, 60};

TEST_F(MouseInputTest, EachButtonHasItsOwnEdges) {
    for (int button = 0; button < Input::kMouseButtonCount; ++button) {
        SCOPED_TRACE("button " + std::to_string(button));
        Frame({InputEvent::MouseDown(button, kA)});
        EXPECT_TRUE(Input::GetMouseButtonDown(button));
        EXPECT_TRUE(Input::GetMouseButton(button));
        // Looks for crosstalk: pressing one button must leave the other buttons up.
        for (int other = 0; other < Input::kMouseButtonCount; ++other) {
            if (other == button) continue;
            EXPECT_FALSE(Input::GetMouseButton(other)) << "other " << other;
        }
        Frame({});
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
        EXPECT_TRUE(Input::GetMouseButton(button));
        Frame({InputEvent::MouseUp(button, kA)});
        EXPECT_TRUE(Input::GetMouseButtonUp(button));
        EXPECT_FALSE(Input::GetMouseButton(button));
        // Besides checking that the edge clears, this brings the mouse back to rest before the
        // next button is tried.
        Frame({});
        EXPECT_FALSE(Input::GetMouseButtonUp(button));
    }
}

TEST_F(MouseInputTest, ClickWithinOnePollGivesDownThenUp) {
    // Both changes come in one poll, so the release is held back a frame. Without that, code that
    // looks once per frame could miss the click.
    Frame({InputEvent::MouseDown(1, kA), InputEvent::MouseUp(1, kA)});
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
    Frame({});
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(MouseInputTest, PointerFollowsMotionAndButtonEvents) {
    Frame({InputEvent::MouseMove(kA)});
    EXPECT_EQ(Input::mousePosition(), kA);
    // There is no move event here; the position carried by the button event moves the pointer.
    Frame({InputEvent::MouseDown(2, kB)});
    EXPECT_EQ(Input::mousePosition(), kB);
    Frame({});
    EXPECT_EQ(Input::mousePosition(), kB) << "the last known position stays";
}

TEST_F(MouseInputTest, WheelAddsUpWithinAFrameAndResetsAfter) {
    // Events within a frame are summed per axis: 0 + 0.5 and 1 + 2 give (0.5, 3). These values are
    // exact in binary, so they can be compared with equality.
    Frame({InputEvent::MouseWheel({0, 1}), InputEvent::MouseWheel({0.5f, 2})});
    EXPECT_EQ(Input::mouseScrollDelta(), (ScreenPoint{0.5f, 3}));
    Frame({});
    EXPECT_EQ(Input::mouseScrollDelta(), ScreenPoint{});
}

TEST_F(MouseInputTest, ButtonsOutsideTheThreeAreRejected) {
    // Valid buttons are 0 to 2, so these are the nearest wrong ones on each side. Each is queried
    // twice but logged once.
    for (int button : {-1, 3}) {
        EXPECT_FALSE(Input::GetMouseButton(button));
        EXPECT_FALSE(Input::GetMouseButtonDown(button));
    }
    EXPECT_EQ(Log::Count(LogLevel::Error, "mouse button -1 does not exist"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "mouse button 3 does not exist"), 1u);

    // A bad button in an event is only a warning, while a bad button in a query is an error. Three
    // such events give one warning and leave no key held.
    Frame({InputEvent::MouseDown(4, kA), InputEvent::MouseUp(4, kA), InputEvent::MouseDown(4, kA)});
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Log::Count(LogLevel::Warning, "mouse button 4"), 1u);
}

TEST_F(MouseInputTest, LeftButtonActsAsFingerZero) {
    Frame({InputEvent::MouseDown(0, kA)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, kA);

    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Frame({InputEvent::MouseMove(kB)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the position in the previous frame: 40 - 10 and 60 - 20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{30, 40}));

    // The touch ends where the button came up, though the pointer moved on.
    Frame({InputEvent::MouseUp(0, kB), InputEvent::MouseMove(kA)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, kB);
    EXPECT_EQ(Input::mousePosition(), kA);

    // The ended touch stays listed for one frame, so that it can be read, and is gone in the next.
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(MouseInputTest, QuickClickIsAWholeTouch) {
    // The touch follows the delayed release of the button, so it gets a frame for Began and
    // another for Ended.
    Frame({InputEvent::MouseDown(0, kA), InputEvent::MouseUp(0, kA)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(MouseInputTest, OtherButtonsAndSimulationOffMakeNoTouch) {
    Frame({InputEvent::MouseDown(1, kA), InputEvent::MouseDown(2, kA)});
    EXPECT_EQ(Input::touchCount(), 0);

    // Clears the two held buttons, so the second half starts from an idle mouse.
    Input::Reset();
    Input::setSimulateTouchWithMouse(false);
    Frame({InputEvent::MouseDown(0, kA)});
    EXPECT_EQ(Input::touchCount(), 0);
    // Turning the simulation off removes only the touch; the button still reports its press.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(MouseInputTest, TurningSimulationOffCancelsTheMouseTouch) {
    Frame({InputEvent::MouseDown(0, kA)});
    // The touch changes at the next frame, not inside this call. It ends as Canceled and not
    // Ended, because the button was never released.
    Input::setSimulateTouchWithMouse(false);
    Frame({});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(MouseInputTest, RealFingerCancelsTheMouseTouchAndTakesAnotherNumber) {
    Frame({InputEvent::MouseDown(0, kA)});
    // The new finger is listed first, ahead of the mouse touch that is being cancelled. Index and
    // finger number therefore differ here: index 0 holds finger 1.
    Frame({InputEvent::TouchDown(500, kB)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "0 is still the ending mouse touch";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

    // Once the finger lifts, the button still held does not come back as a touch.
    Frame({InputEvent::TouchUp(500, kB)});
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(MouseInputTest, MouseIsNoFingerWhileARealOneIsDown) {
    Frame({InputEvent::TouchDown(0, kB)});
    // The reverse order of the test above: the finger was there first, so the press adds no touch
    // and does not disturb the existing one.
    Frame({InputEvent::MouseDown(0, kA)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, kB);
}

} // namespace
} // namespace engine::testing

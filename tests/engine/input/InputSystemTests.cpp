// InputSystem: the engine's input phase feeds Input from the chosen source.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

TEST(InputSystemTest, EachFramePollsTheSource) {
    TestWorld world;
    ScriptedInputSource source;
    world.engine().GetOrAddSystem<InputSystem>().setSource(&source);
    // The tap fills two frames, finger down and finger up. Each step must take exactly one of
    // them, which leaves none pending after two steps.
    source.Tap({5, 5});

    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(source.pendingFrames(), 0);
}

TEST(InputSystemTest, WithoutASourceHeldInputStaysAndEdgesClear) {
    TestWorld world;
    ScriptedInputSource source;
    InputSystem& system = world.engine().GetOrAddSystem<InputSystem>();
    system.setSource(&source);
    source.Add(InputEvent::KeyDown(KeyCode::Escape));
    world.Step();
    EXPECT_TRUE(Input::GetButtonDown("Cancel"));

    // Without a source the frame still begins, so the down edge clears. The key-up queued next is
    // never read, so the button stays held and the event stays pending.
    system.setSource(nullptr);
    source.Add(InputEvent::KeyUp(KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetButton("Cancel"));
    EXPECT_EQ(source.pendingFrames(), 1) << "a source that is not set is not polled";
}

TEST(InputSystemTest, NewSystemStartsWithNothingHeld) {
    ScriptedInputSource source;
    source.Add(InputEvent::KeyDown(KeyCode::A));
    // Presses a key straight through Input before any engine exists. Input's state is static and
    // would leak into the new world unless it were cleared by the time the system is in place.
    Input::BeginFrame(&source);
    ASSERT_TRUE(Input::GetKey(KeyCode::A));

    TestWorld world;
    world.engine().GetOrAddSystem<InputSystem>();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

} // namespace
} // namespace engine::testing

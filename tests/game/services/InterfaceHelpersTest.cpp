/*
 * Drives small interface components with simulated touches and keys, and checks what their
 * listeners hear or what becomes of their objects. The fixture builds an event system, a canvas
 * and a bare button object, to which each of its tests adds the component under test. Input is
 * queued first and takes effect as world.Step runs frames, so counts are read only after stepping.
 * The last two tests need no canvas and make a world of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraFPSRemote.h"
#include "game/services/ButtonPressCallback.h"
#include "game/services/ButtonRepeatable.h"
#include "game/services/DisableOnKFTU.h"
#include "game/services/DontDestroy.h"
#include "game/shared/BackButtonThroughUI.h"
#include "game/shared/Exit.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;
using engine::testing::TestWorld;

namespace {
// An 800 x 600 screen with one 100 x 100 button in its centre.
struct InterfaceHelpersTest : ::testing::Test {
    void SetUp() override {
        engine::Application::ResetForTests();
        // This flag is static, so a value left by an earlier test would carry over into this one.
        Marrowick::Tools::MonoSingletonBase::quit = false;
        engine::Screen::SetResolution(800, 600);
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        SceneObject* canvasObject = SceneObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        buttonObject = SceneObject::Create("Button", &canvasObject->transform());
        buttonObject->AddComponent<engine::RectTransform>()->sizeDelta = {100.0f, 100.0f};
        buttonObject->AddComponent<engine::Image>();
    }
    TestWorld world;
    SceneObject* buttonObject = nullptr;
    // The button covers 350 to 450 across and 250 to 350 up, so kCentre hits its middle and
    // kOutside lies 250 pixels beyond its edge at the same height.
    static constexpr engine::ScreenPoint kCentre{400, 300};
    static constexpr engine::ScreenPoint kOutside{700, 300};
};
} // namespace

TEST_F(InterfaceHelpersTest, ButtonRepeatableTreatsLeavingAsARelease) {
    auto* repeatable = buttonObject->AddComponent<ButtonRepeatable>();
    ASSERT_NE(repeatable->button(), nullptr);
    int downs = 0, ups = 0;
    // A listener as a repeat timer would be: running between a press and
    // the first release; a second release finds nothing to stop.
    bool repeating = false;
    int stops = 0;
    repeatable->onPointerDown.AddListener([&] {
        ++downs;
        repeating = true;
    });
    repeatable->onPointerUp.AddListener([&] {
        ++ups;
        // The flag adds 1 only while a press is running and is cleared right after. A tap thus
        // raises ups to 2 but stops to 1.
        stops += repeating;
        repeating = false;
    });

    world.input().Tap(kCentre);
    world.Step(3);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2); // the lift, then the exit that follows it
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(repeating);

    downs = ups = 0;
    const int frames = world.input().Drag(kCentre, kOutside, 4);
    // Drag returns the number of frames it queued; running all but the last leaves the lift
    // pending. The one release counted so far comes from leaving the button, and the lift then
    // brings the second.
    world.Step(frames - 1); // down, moves; the finger is off the button but not lifted
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    world.Step(2); // lifted
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);
}

// Scene data wires an arrow button to the look-around remote: held, it
// turns; lifted, it stops.
TEST_F(InterfaceHelpersTest, ButtonRepeatableSendsItsPressAndReleaseMessages) {
    auto* repeatable = buttonObject->AddComponent<ButtonRepeatable>();
    SceneObject* remoteObject = SceneObject::Create("Look Controls");
    auto* remote = remoteObject->AddComponent<CameraFPSRemote>();
    // The receiver's methods are named by strings, so a renamed Right or Stop shows up when this
    // test runs, not when it is compiled.
    repeatable->onPointerDownMessages.push_back({remoteObject, "Right", {}});
    repeatable->onPointerUpMessages.push_back({remoteObject, "Stop", {}});
    // A long tap: after 5 frames the finger is still down and the remote turns, and 8 frames later
    // the lift has sent "Stop".
    world.input().Tap(kCentre, 0, 0, 10);
    world.Step(5);
    EXPECT_EQ(remote->direction, (engine::Vector2{1, 0}));
    world.Step(8);
    EXPECT_EQ(remote->direction, (engine::Vector2{0, 0}));
}

TEST_F(InterfaceHelpersTest, ButtonPressCallbackRunsOnClickOnly) {
    auto* button = buttonObject->AddComponent<engine::Button>();
    auto* relay = buttonObject->AddComponent<ButtonPressCallback>();
    int clicks = 0;
    relay->callback = [&] { ++clicks; };
    world.input().Tap(kCentre);
    world.Step(3);
    EXPECT_EQ(clicks, 1);
    world.input().Drag(kCentre, kOutside, 3); // lifted away from the button: no click
    world.Step(6);
    EXPECT_EQ(clicks, 1);
    // The relay has no switch of its own here; it falls silent because the button no longer
    // clicks.
    button->interactable = false;
    world.input().Tap(kCentre);
    world.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceHelpersTest, BackButtonThroughUIClicksEvenANonInteractableButton) {
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->interactable = false;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    auto* target = SceneObject::Create("Back")->AddComponent<Marrowick::Tools::BackButtonThroughUI>();
    target->buttonExit = button;
    world.input().PressKey(engine::KeyCode::Escape);
    world.Step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Marrowick::Tools::Exit::Instance()->toInterract.empty());
    // Resolving by hand needs no key press and ignores interactable too, so the count goes from 1
    // to 2.
    target->ManualResolve();
    EXPECT_EQ(clicks, 2);
}

TEST(DontDestroyTest, FirstInstanceSurvivesAndALaterOneRemovesItself) {
    TestWorld world;
    // The builder runs when "Level" is loaded, so the second DontDestroy is created while the
    // first is still alive. The different names let Find tell the two objects apart.
    engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {
        SceneObject::Create("Transition (second)")->AddComponent<DontDestroy>();
    });
    SceneObject* first = SceneObject::Create("Transition");
    auto* kept = first->AddComponent<DontDestroy>();
    EXPECT_EQ(DontDestroy::instance(), kept);
    engine::SceneManager::LoadScene("Level");
    world.Step(2);
    EXPECT_EQ(DontDestroy::instance(), kept);
    // Comparing pointers shows that the very same object came through the load, not a new one with
    // its name.
    EXPECT_EQ(SceneObject::Find("Transition"), first);
    EXPECT_EQ(SceneObject::Find("Transition (second)"), nullptr);
}

TEST(DisableOnKFTUTest, RemovesItsObjectAtCreation) {
    TestWorld world;
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<DisableOnKFTU>();
    // No frame has run since the component was added, so the object is already marked and hidden
    // from Find, yet can still be read through its pointer.
    EXPECT_TRUE(hidden->destroying());
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
}

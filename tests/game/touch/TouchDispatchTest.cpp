/*
 * Plays fingers and keys into a simulated world and checks which reactions the touch dispatcher
 * calls, in what order, and which stay listed for a release. Probe components write their calls
 * into one shared log, which the tests compare and clear between steps. The fixture turns world
 * points into screen points, pushes them as a frame of input events and steps the world once, so
 * results can be read straight after each call. Components start during a step, so a probe's modes
 * must be set before the first step after it is added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/Dragable.h"
#include "game/board/GameMode.h"
#include "game/board/TouchEventManager.h"
#include "game/board/Touchable.h"
#include "game/board/TouchableAndRelease.h"
#include "tests/game/touch/BlockingPanel.h"
#include "tests/game/touch/TopDownCamera.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using Marrowick::Wildmere::testing::MakeTopDownCamera;
using engine::InputEvent;
using engine::ScreenPoint;
using engine::Vector3;
using engine::testing::TestWorld;
using S = GameMode::States;

namespace {
// Shared by the probes of a test, so it shows the order of calls across components. SetUp empties
// it, because it outlives a single test.
std::vector<std::string> gCalls;

// Touch reactions that log what the dispatcher asks of them. `modes` is the
// mode mask they register with (default PlayMode).
class PressProbe : public Touchable {
public:
    std::string label = "press";
    // Read once, in Start. A later change has no effect on the modes the probe is registered for.
    std::vector<S> modes{S::PlayMode};
    bool touchAnswer = false;
    bool OnTouch() override {
        gCalls.push_back(label + " touch");
        return touchAnswer;
    }

protected:
    void Start() override {
        // Added here and not in a constructor, because a test fills `modes` only after
        // AddComponent has returned.
        AddStates(modes);
        GameState::Start();
    }
};

class ReleaseProbe : public TouchableAndRelease {
public:
    std::string label = "release";
    std::vector<S> modes{S::PlayMode};
    // True asks to be kept for the release; after false the touch-up passes this probe by.
    bool touchAnswer = true;
    // True lets the entry leave the list after its release; false keeps it there to be asked again
    // at the next touch-up.
    bool releaseAnswer = true;
    std::function<void()> whenReleased; // side effect inside OnRelease
    bool OnTouch() override {
        gCalls.push_back(label + " touch");
        return touchAnswer;
    }
    bool OnRelease() override {
        // Logged before the side effect runs, so the log shows this release ahead of whatever the
        // side effect sets off.
        gCalls.push_back(label + " release");
        if (whenReleased) whenReleased();
        return releaseAnswer;
    }
    // Reached through ReleaseAll, where it stands in for OnRelease; its own label lets a test tell
    // cancelling from lifting.
    void ResetRelease() override { gCalls.push_back(label + " reset"); }

protected:
    void Start() override {
        AddStates(modes);
        GameState::Start();
    }
};

// Logs releases only, so a touch on it leaves the log empty. It does not override ResetRelease,
// which is why a cancelled drag shows up as "drag release".
class DragProbe : public Dragable {
public:
    std::vector<S> modes{S::PlayMode};
    bool OnRelease() override {
        gCalls.push_back("drag release");
        // Hands over to the real release, so the dispatcher gets a Dragable's own answer and not
        // one made up by the probe.
        return Dragable::OnRelease();
    }

protected:
    void Start() override {
        AddStates(modes);
        GameState::Start();
    }
};

// A camera looking straight down on the horizontal plane (screen up = world
// +z), the dispatcher, and objects with box colliders to touch.
struct TouchDispatchTest : ::testing::Test {
    // The input state and the game mode are shared by the whole process, so both are put back to a
    // known start before the dispatcher exists. Otherwise a finger or mode left by an earlier test
    // would decide what this one touches.
    void SetUp() override {
        engine::Input::Reset();
        GameMode::instance().ChangeState(S::PlayMode);
        gCalls.clear();
        camera = MakeTopDownCamera();
        dispatcher = engine::SceneObject::Create("Touch")->AddComponent<TouchEventManager>();
    }
    void TearDown() override { engine::Input::Reset(); }

    // The collider is centred on the position, so the default size reaches 1 unit to each side.
    // The object has no reaction yet; tests add those themselves.
    engine::SceneObject* Target(const std::string& name, Vector3 position, Vector3 size = {2, 2, 2}) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->transform().setPosition(position);
        object->AddComponent<engine::BoxCollider>()->setSize(size);
        return object;
    }
    ScreenPoint ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The events of one call arrive in the same frame, which is how two fingers can land together.
    // An empty list is a frame in which nothing new happens.
    void Frame(std::vector<InputEvent> events) {
        world.input().PushFrame(events);
        world.Step();
    }
    void Down(Vector3 at, std::int64_t finger = 0) { Frame({InputEvent::TouchDown(finger, ScreenOf(at))}); }
    void Up(Vector3 at, std::int64_t finger = 0) { Frame({InputEvent::TouchUp(finger, ScreenOf(at))}); }
    // Two frames, so that the dispatcher sees the touch-down and the touch-up one after the other.
    void Tap(Vector3 at) {
        Down(at);
        Up(at);
    }

    TestWorld world;
    engine::Camera* camera = nullptr;
    // Not owned. The pointer dangles once a test has destroyed the dispatcher's object, so ask
    // TouchEventManager::instance() after that.
    TouchEventManager* dispatcher = nullptr;
    const Vector3 kOnTarget{5, 0, 5};
    const Vector3 kNowhere{-12, 0, -12};
};
} // namespace

// The two flags answer different questions: hitSomething is true for an object even when all its
// reactions are off in this mode, while hitSomethingEnable needs one that is on. Both go back to
// false at the touch-up.
TEST_F(TouchDispatchTest, OnlyEnabledReactionsAreTouchedButTheObjectCountsAsHit) {
    struct Case {
        const char* name;
        std::vector<S> pressModes;
        std::vector<S> releaseModes;
        std::vector<std::string> touched;
        bool hitSomethingEnable;
    };
    const Case cases[] = {
        {"press enabled, release off in play", {S::PlayMode}, {S::EditMode}, {"press touch"}, true},
        {"release enabled, press off in play", {S::EditMode}, {S::PlayMode}, {"release touch"}, true},
        {"both off in play", {S::EditMode}, {S::PaintMode}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* target = Target(c.name, kOnTarget);
        target->AddComponent<PressProbe>()->modes = c.pressModes;
        target->AddComponent<ReleaseProbe>()->modes = c.releaseModes;
        // The previous row's touch-up may have logged a release, which would otherwise be counted
        // as part of this row.
        gCalls.clear();
        Down(kOnTarget);
        EXPECT_EQ(gCalls, c.touched);
        EXPECT_TRUE(dispatcher->hitSomething());
        EXPECT_EQ(dispatcher->hitSomethingEnable(), c.hitSomethingEnable);
        Up(kOnTarget);
        EXPECT_FALSE(dispatcher->hitSomething());
        EXPECT_FALSE(dispatcher->hitSomethingEnable());
        // The next row puts its object in the same place, so this one has to be gone at once and
        // not be touched along with it.
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(TouchDispatchTest, ReleaseFollowsTheAnswersOfTouchAndRelease) {
    engine::SceneObject* target = Target("Target", kOnTarget);
    auto* plain = target->AddComponent<PressProbe>();
    plain->touchAnswer = true; // a plain Touchable cannot wait for a release
    auto* keeper = target->AddComponent<ReleaseProbe>();
    keeper->label = "keeper";
    keeper->releaseAnswer = false;
    auto* once = target->AddComponent<ReleaseProbe>();
    once->label = "once";
    auto* refuser = target->AddComponent<ReleaseProbe>();
    refuser->label = "refuser";
    refuser->touchAnswer = false;

    Down(kOnTarget);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"press touch", "keeper touch", "once touch", "refuser touch"}));
    // Of the four touched, only "keeper" and "once" wait: the plain Touchable's true counts for
    // nothing, and "refuser" answered false.
    EXPECT_EQ(dispatcher->currentTouchQt(), 2);
    gCalls.clear();
    Up(kOnTarget);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"keeper release", "once release"}));
    ASSERT_EQ(dispatcher->currentTouchQt(), 1);
    EXPECT_EQ(dispatcher->currentTouch[0].get(), keeper);

    // The kept entry is asked again at the next touch-up, wherever it is.
    gCalls.clear();
    keeper->releaseAnswer = true;
    // This touch lands on nothing, so the only call comes from the entry left over from the touch
    // before.
    Tap(kNowhere);
    EXPECT_EQ(gCalls, std::vector<std::string>{"keeper release"});
    EXPECT_EQ(dispatcher->currentTouchQt(), 0);
}

TEST_F(TouchDispatchTest, DragableDisabledDuringTheTouchGetsNoRelease) {
    engine::SceneObject* target = Target("Animal", kOnTarget);
    target->AddComponent<DragProbe>();
    Down(kOnTarget);
    EXPECT_TRUE(dispatcher->touchingADragable);
    EXPECT_EQ(dispatcher->currentTouchQt(), 1);
    // The probe is registered for PlayMode alone, so this switches it off in the middle of the
    // touch. It has to leave the list right away, not when the finger lifts.
    GameMode::instance().ChangeState(S::EditMode);
    EXPECT_EQ(dispatcher->currentTouchQt(), 0);
    Up(kOnTarget);
    EXPECT_TRUE(gCalls.empty());
}

// A release handler may disable components (directly or by changing the
// mode): they leave the list unreleased, and no other entry loses its release.
TEST_F(TouchDispatchTest, ComponentsDisabledInsideAReleaseLeaveWithoutCostingOthers) {
    struct Case {
        const char* name;
        bool disableSelf;
        // When "first" disables "second", the latter has left before its turn and is not released.
        // When "first" disables itself, "second" must still get its call.
        std::vector<std::string> released;
    };
    const Case cases[] = {
        {"the first disables the second", false, {"first release"}},
        {"the first disables itself", true, {"first release", "second release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* target = Target(c.name, kOnTarget);
        auto* first = target->AddComponent<ReleaseProbe>();
        first->label = "first";
        auto* second = target->AddComponent<ReleaseProbe>();
        second->label = "second";
        TouchableAndRelease* disabled = c.disableSelf ? static_cast<TouchableAndRelease*>(first) : second;
        // This shortens the dispatcher's list while the releases are being handed out. Walking it
        // by a plain index would go wrong here: with entry 0 gone, "second" moves into its place
        // and the next step passes over it.
        first->whenReleased = [disabled] { disabled->setEnabled(false); };
        Down(kOnTarget);
        EXPECT_EQ(dispatcher->currentTouchQt(), 2);
        gCalls.clear();
        Up(kOnTarget);
        EXPECT_EQ(gCalls, c.released);
        EXPECT_EQ(dispatcher->currentTouchQt(), 0);
        engine::Object::DestroyImmediate(target);
    }
}

// The system taking a touch (a call coming in) ends it as a lift does.
TEST_F(TouchDispatchTest, ACancelledTouchEndsAsALiftDoes) {
    struct Case {
        const char* name;
        // Points at the function that makes the closing event, so lift and cancel run through
        // exactly the same checks.
        InputEvent (*end)(std::int64_t, ScreenPoint);
    };
    const Case cases[] = {
        {"lifted", &InputEvent::TouchUp},
        {"cancelled", &InputEvent::TouchCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* target = Target(c.name, kOnTarget);
        target->AddComponent<ReleaseProbe>();
        target->AddComponent<DragProbe>();
        Down(kOnTarget);
        ASSERT_TRUE(dispatcher->hitSomething());
        ASSERT_TRUE(dispatcher->touchingADragable);
        gCalls.clear();
        Frame({c.end(0, ScreenOf(kOnTarget))});
        EXPECT_EQ(gCalls, (std::vector<std::string>{"release release", "drag release"}));
        EXPECT_FALSE(dispatcher->hitSomething());
        EXPECT_FALSE(dispatcher->hitSomethingEnable());
        EXPECT_FALSE(dispatcher->touchingADragable);
        EXPECT_EQ(dispatcher->currentTouchQt(), 0);
        engine::Object::DestroyImmediate(target);
    }
}

TEST_F(TouchDispatchTest, ForcedRegistrationAndCancellation) {
    // It has no collider, so no touch on the screen can find it; whatever gets listed comes from
    // the forced calls.
    engine::SceneObject* holder = engine::SceneObject::Create("Menu button");
    auto* forced = holder->AddComponent<ReleaseProbe>();
    forced->label = "forced";
    auto* plain = holder->AddComponent<ReleaseProbe>();
    plain->label = "plain";
    auto* drag = holder->AddComponent<DragProbe>();
    // Lets the probes start and register their modes before they are forced into the list.
    world.Step();

    // A null reaction is ignored and adds no entry.
    dispatcher->ForceRegisterTouch(nullptr, true);
    EXPECT_EQ(dispatcher->currentTouchQt(), 0);
    forced->ForceTouchRegister(); // touched, and listed twice
    // With false the reaction is listed once and not touched, which makes three entries: "forced"
    // twice and "plain" once. Entries are not merged, so the touch-up below releases "forced"
    // twice.
    dispatcher->ForceRegisterTouch(plain, false);
    EXPECT_EQ(gCalls, std::vector<std::string>{"forced touch"});
    EXPECT_EQ(dispatcher->currentTouchQt(), 3);
    gCalls.clear();
    Tap(kNowhere);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"forced release", "forced release", "plain release"}));
    EXPECT_EQ(dispatcher->currentTouchQt(), 0);

    // Cancelling resets every entry and drops it whatever it answers; a
    // Dragable's reset is its (most derived) release.
    forced->releaseAnswer = false;
    dispatcher->ForceRegisterTouch(forced, false);
    // With true the Dragable ends up listed twice, as "forced" did above, hence the two drag
    // releases below. It also sets the flag for a drag in progress.
    dispatcher->ForceRegisterTouch(drag, true);
    EXPECT_TRUE(dispatcher->touchingADragable);
    gCalls.clear();
    dispatcher->ReleaseAll();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"forced reset", "drag release", "drag release"}));
    EXPECT_EQ(dispatcher->currentTouchQt(), 0);
    EXPECT_FALSE(dispatcher->touchingADragable);
}

TEST_F(TouchDispatchTest, SecondFingerHidesTouchDownAndTouchUp) {
    engine::SceneObject* target = Target("Target", kOnTarget);
    target->AddComponent<ReleaseProbe>();
    const Vector3 elsewhere{-5, 0, 5};

    // Two fingers landing together: no touch-down, position zero.
    Frame({InputEvent::TouchDown(0, ScreenOf(kOnTarget)), InputEvent::TouchDown(1, ScreenOf(elsewhere))});
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(TouchEventManager::GetInputPosition(), Vector3(0, 0, 0));
    Frame({InputEvent::TouchUp(0, ScreenOf(kOnTarget)), InputEvent::TouchUp(1, ScreenOf(elsewhere))});
    // A quiet frame, so that the double touch is over before a single finger starts the next part.
    Frame({});

    // One finger touches; a second one neither ends the touch nor lets its
    // lift be seen; the release comes when the last finger lifts alone.
    Down(kOnTarget);
    const ScreenPoint touched = ScreenOf(kOnTarget);
    // Despite its name this holds screen pixels with z at 0, not a place in the world.
    EXPECT_EQ(dispatcher->lastInputOnWorld(), Vector3(touched.x, touched.y, 0));
    Down(elsewhere, 1);
    // With two fingers down the static queries report no touch and a zero position, while the
    // dispatcher keeps the last single-finger position it saw.
    EXPECT_FALSE(TouchEventManager::IsInputStillDown());
    EXPECT_EQ(TouchEventManager::GetInputPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(dispatcher->lastInputOnWorld(), Vector3(touched.x, touched.y, 0));
    // The first finger lifts while the second is still down, so no release follows. From the next
    // frame on, the remaining finger alone counts as the touch still being held.
    Up(kOnTarget, 0);
    Frame({});
    EXPECT_EQ(gCalls, std::vector<std::string>{"release touch"});
    EXPECT_TRUE(TouchEventManager::IsInputStillDown());
    // The lift is far from the target, yet the target is released: the list decides who is called,
    // not what lies under the finger.
    Up(elsewhere, 1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"release touch", "release release"}));
}

TEST_F(TouchDispatchTest, TouchesTellTheBareBoardFromObjectsAndMisses) {
    // The board reaches 16.5 units from the origin along x and z, so x = 18 misses it. The lion
    // stands over the board, and touching it must not count as touching the board beneath.
    Target("Grid", {0, 0, 0}, {33, 0.01f, 33});
    engine::SceneObject* lion = Target("Lion", {8, 1, 8});
    lion->AddComponent<PressProbe>();
    struct Case {
        const char* name;
        Vector3 at;
        bool touchGrid;
        bool hitSomething;
    };
    const Case cases[] = {
        {"bare board", {-3, 0, 4}, true, false},
        {"object on the board", {8, 1, 8}, false, true},
        {"beside the board", {18, 0, 0}, false, false},
        {"bare board again", {2, 0, -6}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(c.at);
        EXPECT_EQ(dispatcher->touchGrid, c.touchGrid);
        EXPECT_EQ(dispatcher->hitSomething(), c.hitSomething);
        Up(c.at);
    }
}

// Space goes to EditMode and remembers the mode it left, so a second press returns there. Pressed
// in EditMode itself, it goes to whatever mode is remembered.
TEST_F(TouchDispatchTest, SpaceTogglesEditModeAndBack) {
    struct Case {
        S start;
        std::vector<S> afterEachPress;
    };
    const Case cases[] = {
        {S::PlayMode, {S::EditMode, S::PlayMode}},
        {S::PaintMode, {S::EditMode, S::PaintMode}},
        {S::EditMode, {S::MainMenu, S::EditMode}}, // nothing to go back to yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GameMode::Name(c.start));
        // Set again for each row, since an earlier row may have left its own mode here. The row
        // starting in EditMode expects its first press to lead to exactly this value.
        dispatcher->_previousState = S::MainMenu;
        GameMode::instance().ChangeState(c.start);
        for (S expected : c.afterEachPress) {
            Frame({InputEvent::KeyDown(engine::KeyCode::Space)});
            // The key has to come up before the next round, or the following key-down would not be
            // a new press.
            Frame({InputEvent::KeyUp(engine::KeyCode::Space)});
            EXPECT_EQ(GameMode::instance().currentState(), expected);
        }
    }
}

TEST_F(TouchDispatchTest, DispatcherEnabledLateAdoptsEnabledReactions) {
    engine::SceneObject* target = Target("Target", kOnTarget);
    auto* press = target->AddComponent<PressProbe>();
    auto* release = target->AddComponent<ReleaseProbe>();
    auto* off = target->AddComponent<ReleaseProbe>();
    off->modes = {S::EditMode};
    // Starts the probes first, so that the third one, registered for EditMode only, is already off
    // when the dispatcher comes back.
    world.Step();
    dispatcher->setEnabled(false);
    // Enabling again makes the dispatcher collect the reactions that are already on, in component
    // order. A reaction with a release goes into both lists, a plain one into OnPress only.
    dispatcher->setEnabled(true);
    ASSERT_EQ(dispatcher->OnPress.size(), 2u);
    EXPECT_EQ(dispatcher->OnPress[0].get(), press);
    EXPECT_EQ(dispatcher->OnPress[1].get(), release);
    ASSERT_EQ(dispatcher->OnRelease.size(), 1u);
    EXPECT_EQ(dispatcher->OnRelease[0].get(), release);
    EXPECT_EQ(TouchEventManager::instance(), dispatcher);

    // With no dispatcher at all, touch reactions switch on and off harmlessly.
    engine::Object::DestroyImmediate(&dispatcher->sceneObject());
    EXPECT_EQ(TouchEventManager::instance(), nullptr);
    // Switches the probes off and on again with nobody to register with; this must neither fail
    // nor leave them disabled.
    GameMode::instance().ChangeState(S::EditMode);
    GameMode::instance().ChangeState(S::PlayMode);
    EXPECT_TRUE(release->enabled());
}

TEST_F(TouchDispatchTest, TouchStartingOnTheInterfaceReachesNoObject) {
    engine::SceneObject* under = Target("Under the panel", {0, 0, 0});
    under->AddComponent<ReleaseProbe>()->label = "under";
    engine::SceneObject* beside = Target("Beside the panel", {12, 0, 0});
    beside->AddComponent<ReleaseProbe>()->label = "beside";
    // The camera looks straight down at the origin, so the first target lies behind the middle of
    // the panel.
    engine::Image* panel = Marrowick::Wildmere::testing::AddBlockingPanel(120.0f);
    world.Step();

    Down({0, 0, 0});
    EXPECT_TRUE(TouchEventManager::IsPointerOverGameObject());
    Frame({InputEvent::TouchMove(0, ScreenOf({12, 0, 0}))}); // onto an object: still nothing
    // The finger lifts over the second target. A touch that began on the panel stays with the
    // interface to its end, so neither object is touched or released.
    Up({12, 0, 0});
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(dispatcher->hitSomething());

    // A graphic that takes no pointers does not block.
    panel->raycastTarget = false;
    Tap({0, 0, 0});
    EXPECT_EQ(gCalls, (std::vector<std::string>{"under touch", "under release"}));
}

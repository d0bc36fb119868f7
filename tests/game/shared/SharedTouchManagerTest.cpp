// The shared touch manager driven by scripted touches: ray order, passing
// presses to parents, the dead zone, the mouse beside a finger, pausing and
// the release and cancel rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/shared/CoroutineHolder.h"
#include "game/shared/IDragable.h"
#include "game/shared/TouchEventManager.h"
#include "tests/game/touch/BlockingPanel.h"
#include "tests/game/touch/TopDownCamera.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Tools;
using engine::InputEvent;
using engine::ScreenPoint;
using engine::Vector3;
using Type = PointerData::TypeEvent;

namespace {

// One log shared by all probes, so that the order of calls between different objects can be
// checked. SetUp empties it for each test.
std::vector<std::string> gCalls;

// A touch-aware component that logs what reaches it and leaves the lists
// when its release arrives, as the interfaces ask.
class Probe : public engine::Behaviour, public IDragable {
public:
    std::string label = "probe";
    bool touchEnabled = true;
    // Pointer id of the latest press, reported back through IdInterraction().
    std::int32_t bound = 0;

    std::int32_t IdInterraction() const override { return bound; }
    bool Enabled() const override { return touchEnabled; }
    void Enabled(bool value) override { touchEnabled = value; }
    void OnPress(const PointerData& pe) override {
        bound = pe.idPointer;
        gCalls.push_back(label + " press");
    }
    void OnRelease(const PointerData& pe) override {
        // Releases and cancels arrive through this same method and differ only in pe.type. The
        // pointer id is logged too, giving entries such as "box release 0" or "box cancel -1".
        gCalls.push_back(label + (pe.type == Type::Cancel ? " cancel " : " release ") + std::to_string(pe.idPointer));
        TouchEventManager* manager = TouchEventManager::instance();
        // The probe takes itself out of both lists once its press is over; left in, it would also
        // hear the release of a later press that it had no part in.
        manager->OnRelease.Remove(this);
        manager->OnDrag.Remove(this);
    }
    // Any type other than Drag is logged as a stay, including a move that remains inside the dead
    // zone.
    void OnDrag(const PointerData& pe) override { gCalls.push_back(label + (pe.type == Type::Drag ? " drag" : " stay")); }
};

struct SharedTouchManagerTest : ::testing::Test {
    void SetUp() override {
        engine::Input::Reset();
        gCalls.clear();
        camera = Marrowick::Wildmere::testing::MakeTopDownCamera();
        manager = engine::SceneObject::Create("Touch")->AddComponent<TouchEventManager>();
        manager->range = TouchEventManager::TouchRange::Dimension_3;
    }
    // Input is static state and one test switches the mouse simulation off, so the reset runs here
    // as well as in SetUp.
    void TearDown() override { engine::Input::Reset(); }

    // A box `height` units up at (x, z), with a probe unless `plain`.
    engine::SceneObject* Box(const std::string& name, float height, engine::SceneObject* parent = nullptr,
                             bool plain = false) {
        engine::SceneObject* object = engine::SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        // Boxes all stand over the origin and differ in height alone. Under the top-down camera
        // the higher box is the nearer one, and a touch at kCentre meets each of them.
        object->transform().setPosition({0, height, 0});
        object->AddComponent<engine::BoxCollider>()->setSize({2, 1, 2});
        if (!plain) object->AddComponent<Probe>()->label = name;
        return object;
    }
    // Queues one frame of input and runs it. Called without events it is a frame with no new
    // input, which the tests use to let a lift pass before the next press.
    void Frame(std::vector<InputEvent> events = {}) {
        world.input().PushFrame(events);
        world.Step();
    }
    const ScreenPoint kCentre{400, 300};

    engine::testing::TestWorld world;
    engine::Camera* camera = nullptr;
    TouchEventManager* manager = nullptr;
};

TEST_F(SharedTouchManagerTest, APressGoesToTheNearestTakerOrToEveryHitWithMultipleTouch) {
    struct Case {
        const char* name;
        bool multipleTouch;
        bool nearerEnabled;
        std::vector<std::string> calls;
    };
    // All three cases use the same two boxes, at heights 10 and 2. Only the manager's
    // multipleTouch and the upper probe's enabled flag change between them.
    const Case cases[] = {
        {"only the nearer", false, true, {"upper press"}},
        {"every hit, nearest first", true, true, {"upper press", "lower press"}},
        {"a refusing nearer passes it on", false, false, {"lower press"}},
    };
    engine::SceneObject* upper = Box("upper", 10);
    Box("lower", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        manager->multipleTouch = c.multipleTouch;
        upper->GetComponent<Probe>()->touchEnabled = c.nearerEnabled;
        Frame({InputEvent::TouchDown(0, kCentre)});
        // Checked before the lift, so that the log holds presses alone; the release entries that
        // follow are cleared by the next round.
        EXPECT_EQ(gCalls, c.calls);
        Frame({InputEvent::TouchUp(0, kCentre)});
        Frame();
    }
}

TEST_F(SharedTouchManagerTest, WithBubbleTouchAPlainObjectPassesThePressToItsParent) {
    struct Case {
        const char* name;
        bool bubble;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{"bubbling", true, {"parent press"}}, {"not bubbling", false, {}}};
    engine::SceneObject* parent = engine::SceneObject::Create("parent");
    parent->AddComponent<Probe>()->label = "parent";
    // The child has a collider but no probe, while the parent has a probe but no collider. The
    // parent can therefore hear the press only if it is passed up from the child.
    Box("child", 5, parent, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCalls.clear();
        manager->bubbleTouch = c.bubble;
        Frame({InputEvent::TouchDown(0, kCentre)});
        Frame({InputEvent::TouchUp(0, kCentre)});
        // The release must follow the press to the parent, although the touch never met the parent
        // itself.
        if (c.bubble) EXPECT_EQ(gCalls, (std::vector<std::string>{"parent press", "parent release 0"}));
        else EXPECT_EQ(gCalls, c.calls);
        Frame();
    }
}

TEST_F(SharedTouchManagerTest, APressOverTheInterfaceReachesNoObject) {
    Box("box", 5);
    Marrowick::Wildmere::testing::AddBlockingPanel(200);
    Frame();
    Frame({InputEvent::TouchDown(0, kCentre)});
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(manager->IsInputDown()) << "the press is still counted";
}

TEST_F(SharedTouchManagerTest, AMoveWithinTheDeadZoneStaysAndBeyondItDrags) {
    struct Case {
        const char* name;
        float pixels;
        std::string call;
    };
    // The two distances lie on either side of the dead zone's edge, without fixing where exactly
    // between 15 and 25 pixels that edge is.
    const Case cases[] = {{"15 pixels", 15, "box stay"}, {"25 pixels", 25, "box drag"}};
    Box("box", 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame({InputEvent::TouchDown(0, kCentre)});
        // Drops the press entry, so that the only call left to compare is the one caused by the
        // move.
        gCalls.clear();
        Frame({InputEvent::TouchMove(0, kCentre + ScreenPoint{c.pixels, 0})});
        EXPECT_EQ(gCalls, std::vector<std::string>{c.call});
        EXPECT_EQ(manager->IsInputDrag(), c.call == "box drag");
        Frame({InputEvent::TouchUp(0, kCentre)});
        Frame();
    }
}

TEST_F(SharedTouchManagerTest, TheMouseIsReadOnlyWhileNoTouchIsFingerZero) {
    Box("box", 5);
    // The mouse button is also the engine's finger 0: touch events only.
    Frame({InputEvent::MouseDown(0, kCentre)});
    // One press, not two: the same button could be read both as finger 0 and as the mouse pointer,
    // which would count it twice.
    EXPECT_EQ(manager->Count(Type::Press), 1);
    EXPECT_EQ(gCalls, std::vector<std::string>{"box press"});
    // Asked a second time to show that reading the count does not use it up.
    EXPECT_EQ(manager->Count(Type::Press), 1);
    Frame({InputEvent::MouseUp(0, kCentre)});
    EXPECT_EQ(gCalls.back(), "box release 0");
    // Without the mouse-as-finger, the button is pointer -1.
    engine::Input::setSimulateTouchWithMouse(false);
    Frame();
    gCalls.clear();
    Frame({InputEvent::MouseDown(0, kCentre)});
    Frame({InputEvent::MouseUp(0, kCentre)});
    EXPECT_EQ(gCalls, (std::vector<std::string>{"box press", "box release -1"}));
}

TEST_F(SharedTouchManagerTest, PauseCancelsTheDragAndStopsEventsUntilResume) {
    Box("box", 5);
    Frame({InputEvent::TouchDown(0, kCentre)});
    // 40 pixels is well past the dead zone, so a drag is under way when the pause comes.
    Frame({InputEvent::TouchMove(0, kCentre + ScreenPoint{40, 0})});
    manager->Pause();
    // The cancel is sent inside Pause() itself, with no frame in between, and carries pointer id
    // -1 rather than the finger's 0.
    EXPECT_EQ(gCalls.back(), "box cancel -1");
    gCalls.clear();
    Frame({InputEvent::TouchMove(0, kCentre + ScreenPoint{80, 0})});
    // The finger lifts during the pause. That lift is neither delivered nor counted, and the press
    // after Resume() must still be heard as a new one.
    Frame({InputEvent::TouchUp(0, kCentre)});
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(manager->IsInputUp());
    manager->Resume();
    Frame();
    Frame({InputEvent::TouchDown(0, kCentre)});
    EXPECT_EQ(gCalls, std::vector<std::string>{"box press"});
}

TEST_F(SharedTouchManagerTest, InputUpHoldsForTheFrameAfterTheLiftOnly) {
    // No box is created: the flag follows the touch alone and needs no object to be hit.
    Frame({InputEvent::TouchDown(0, kCentre)});
    EXPECT_FALSE(manager->IsInputUp());
    Frame({InputEvent::TouchUp(0, kCentre)});
    EXPECT_TRUE(manager->IsInputUp()) << "counted at the end of the lift's frame";
    Frame();
    EXPECT_FALSE(manager->IsInputUp());
}

TEST_F(SharedTouchManagerTest, AReceiverThatFailsIsRemovedAndTheOthersStillHear) {
    int heard = 0;
    // The failing receiver is added first, so the count below shows that delivery goes on past an
    // exception.
    manager->OnRelease.Add(nullptr, [](const PointerData&) { throw std::runtime_error("broken"); });
    manager->OnRelease.Add(nullptr, [&heard](const PointerData&) { ++heard; });
    manager->ReleaseAll();
    manager->ReleaseAll();
    // The first ReleaseAll() reaches both receivers and drops the failing one; the second reaches
    // only the other. That gives two calls heard, one error logged and one receiver left.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(manager->OnRelease.size(), 1u);
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, "broken"), 1u);
    manager->OnRelease.Remove(nullptr); // `heard` goes before the manager's last cancel
}

TEST_F(SharedTouchManagerTest, AbortEndsTheRoutineAndLaunchStartsItAgain) {
    // One frame has to run before the manager's routine counts as started.
    Frame();
    ASSERT_TRUE(manager->started());
    manager->Abort();
    // The end of the routine is checked after a further frame rather than directly after Abort().
    Frame();
    EXPECT_FALSE(manager->started());
    manager->Launch();
    Box("box", 5);
    // A press in the very first frame after Launch() must already be delivered.
    Frame({InputEvent::TouchDown(0, kCentre)});
    EXPECT_EQ(gCalls, std::vector<std::string>{"box press"});
    EXPECT_NE(CoroutineHolder::instance(), nullptr);
}

TEST_F(SharedTouchManagerTest, AReceiverWhoseOwnerIsDestroyedIsNotCalled) {
    engine::SceneObject* box = Box("box", 5);
    Frame({InputEvent::TouchDown(0, kCentre)});
    // No frame runs between this and the lift, so the release comes while the object is being
    // destroyed. The probe's own OnRelease is not called and can't take it off the list, so the
    // manager has to drop the entry itself.
    engine::Object::Destroy(box);
    Frame({InputEvent::TouchUp(0, kCentre)});
    EXPECT_EQ(gCalls, std::vector<std::string>{"box press"});
    EXPECT_TRUE(manager->OnRelease.empty());
}

} // namespace

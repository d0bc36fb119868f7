/*
 * Checks how touches become pointer events on buttons, and which element receives them. The
 * fixture builds overlapping buttons whose listeners append "name.event" to one shared log. A test
 * queues touches on the world's input, steps frames so that the event system handles them, and
 * compares the log, so both the receiver and the order of events are covered. Press and the
 * pointer-over query are also called directly, without a frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using engine::testing::UiTestWorld;

namespace {
// Two overlapping buttons (the later sibling on top) and a plain image.
struct EventFixture : ::testing::Test {
    // The rects matter to the tests: below covers 100 to 300 on both axes, above covers 150 to 250
    // inside it, and decoration stands apart at x 500 to 600, y 100 to 200. The point (200, 200)
    // is in both buttons, (110, 110) in below alone.
    EventFixture() {
        events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = UiTestWorld::MakeCanvas();
        below = MakeButton("below", {100, 100}, {200, 200});
        above = MakeButton("above", {150, 150}, {100, 100});
        decoration = UiTestWorld::MakeElement("decoration", canvas->transform(), {500, 100}, {100, 100});
    }

    // Adds a button on top of the siblings made so far and logs its events. The lambdas copy name
    // because they run long after the caller's string may be gone; they reach the log through
    // this.
    Button* MakeButton(const std::string& name, Vector2 at, Vector2 size) {
        Image* image = UiTestWorld::MakeElement(name, canvas->transform(), at, size);
        Button* b = image->sceneObject().AddComponent<Button>();
        b->onClick.AddListener([this, name] { log.push_back(name + ".click"); });
        b->onPointerDown.AddListener([this, name](const PointerEventData&) { log.push_back(name + ".down"); });
        b->onPointerUp.AddListener([this, name](const PointerEventData&) { log.push_back(name + ".up"); });
        b->onPointerEnter.AddListener([this, name](const PointerEventData&) { log.push_back(name + ".enter"); });
        b->onPointerExit.AddListener([this, name](const PointerEventData&) { log.push_back(name + ".exit"); });
        b->onBeginDrag.AddListener([this, name](const PointerEventData&) { log.push_back(name + ".beginDrag"); });
        b->onDrag.AddListener([this, name](const PointerEventData&) { log.push_back(name + ".drag"); });
        b->onEndDrag.AddListener([this, name](const PointerEventData&) { log.push_back(name + ".endDrag"); });
        return b;
    }

    void Tap(ScreenPoint at) {
        // Input is only queued here. Three frames are enough for the press, the lift and the
        // closing exit to be delivered.
        w.world.input().Tap(at);
        w.world.Step(3);
    }

    UiTestWorld w;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    Button* below = nullptr;
    Button* above = nullptr;
    Image* decoration = nullptr;
    std::vector<std::string> log;
};

using Log_ = std::vector<std::string>;
} // namespace

TEST_F(EventFixture, ATapClicksTheTopmostButtonOnly) {
    Tap({200, 200});
    EXPECT_EQ(log, (Log_{"above.enter", "above.down", "above.up", "above.click", "above.exit"}));
    log.clear();
    Tap({110, 110});
    EXPECT_EQ(log, (Log_{"below.enter", "below.down", "below.up", "below.click", "below.exit"}));
    log.clear();
    Tap({50, 50});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventFixture, NonTargetsLetPointersThroughAndBlockersStopThem) {
    // The image is what the pointer hits, not the button: once it stops being a target, the touch
    // falls through to the sibling behind.
    above->GetComponent<Image>()->raycastTarget = false;
    Tap({200, 200});
    EXPECT_EQ(log, (Log_{"below.enter", "below.down", "below.up", "below.click", "below.exit"}));
    log.clear();
    // A plain image on top takes the pointer without handling it.
    Image* cover = UiTestWorld::MakeElement("cover", canvas->transform(), {0, 0}, {800, 600});
    Tap({200, 200});
    EXPECT_TRUE(log.empty());
    // The group lets the pointer through its whole branch, so the covering image no longer takes
    // it. The five events are those of a full tap on below, since above is still not a target.
    cover->sceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({200, 200});
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(EventFixture, LiftingElsewhereDoesNotClick) {
    // The touch ends outside both buttons. Exit comes as soon as the finger leaves, yet the drag
    // events and the up still go to the button that was pressed; the click is what gets lost.
    w.world.input().Drag({200, 200}, {700, 500}, 4);
    w.world.Step(8);
    EXPECT_EQ(log, (Log_{"above.enter", "above.down", "above.exit", "above.beginDrag", "above.drag", "above.drag",
                         "above.drag", "above.drag", "above.up", "above.endDrag"}));
}

TEST_F(EventFixture, ADragWithinTheButtonStillClicks) {
    // Both ends lie within 150 to 250, so the button is still under the finger at the lift. The
    // click then comes after the up and before endDrag, even though a drag took place.
    w.world.input().Drag({160, 160}, {230, 230}, 2);
    w.world.Step(5);
    EXPECT_EQ(log, (Log_{"above.enter", "above.down", "above.beginDrag", "above.drag", "above.drag", "above.up",
                         "above.click", "above.endDrag", "above.exit"}));
}

TEST_F(EventFixture, DisabledButtonsTakeThePressButDoNotClick) {
    above->interactable = false;
    Tap({200, 200});
    // Nothing reaches below: a disabled button still blocks what lies behind it.
    EXPECT_EQ(log, (Log_{"above.enter", "above.down", "above.up", "above.exit"}));
    EXPECT_FALSE(above->Press());
    above->interactable = true;
    EXPECT_TRUE(above->Press());
    // The button's own flag is true again, so this shows that the group's flag alone is enough to
    // refuse a press.
    above->sceneObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(above->Press());
}

TEST_F(EventFixture, PressedButtonsShowThePressedTint) {
    Image* image = above->GetComponent<Image>();
    w.world.input().Add(InputEvent::TouchDown(1, {200, 200}));
    // The tint is brought up to date by a frame, which is why a Step follows each change before
    // the tint is read.
    w.world.Step();
    EXPECT_TRUE(above->isPressed());
    EXPECT_EQ(image->tint(), above->pressedColor);
    w.world.input().Add(InputEvent::TouchUp(1, {200, 200}));
    w.world.Step();
    EXPECT_EQ(image->tint(), above->normalColor);
    above->interactable = false;
    w.world.Step();
    EXPECT_EQ(image->tint(), above->disabledColor);
}

TEST_F(EventFixture, PointerOverAnswersPerFingerInAnyPhase) {
    w.world.input().Add(InputEvent::TouchDown(7, {550, 150}));
    w.world.input().Add(InputEvent::TouchDown(8, {700, 500}));
    w.world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The ids are read back from Input because the query takes the id a Touch carries, which need
    // not equal the 7 and 8 given to the events.
    int overUi = Input::GetTouch(0).fingerId, overBoard = Input::GetTouch(1).fingerId;
    EXPECT_TRUE(events->IsPointerOverGameObject(overUi)) << "any raycast target counts, not only buttons";
    EXPECT_FALSE(events->IsPointerOverGameObject(overBoard));
    EXPECT_FALSE(events->IsPointerOverGameObject(42)) << "no such finger";
    // No Step follows, so the query can't rely on a hit stored during the last frame.
    decoration->sceneObject().SetActive(false);
    EXPECT_FALSE(events->IsPointerOverGameObject(overUi)) << "answers from the current layout";
    EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(EventFixture, TwoFingersPressTwoButtonsIndependently) {
    Button* third = MakeButton("third", {400, 300}, {100, 100});
    w.world.input().Add(InputEvent::TouchDown(1, {200, 200}));
    w.world.input().Add(InputEvent::TouchDown(2, {450, 350}));
    w.world.Step();
    // The second finger lifts first. Its up, click and exit must reach third while above stays
    // pressed by the other finger.
    w.world.input().Add(InputEvent::TouchUp(2, {450, 350}));
    w.world.Step();
    w.world.input().Add(InputEvent::TouchUp(1, {200, 200}));
    w.world.Step();
    EXPECT_EQ(log, (Log_{"above.enter", "above.down", "third.enter", "third.down", "third.up", "third.click",
                         "third.exit", "above.up", "above.click", "above.exit"}));
    (void)third;
}

TEST_F(EventFixture, ClickListenersCanBeRemoved) {
    int clicks = 0;
    // The fixture has already added a logging listener to onClick. Removing by id must take away
    // this one alone, so the second Press leaves clicks at 1.
    int id = below->onClick.AddListener([&] { ++clicks; });
    below->Press();
    below->onClick.RemoveListener(id);
    below->Press();
    EXPECT_EQ(clicks, 1);
    // Also drops the fixture's own click listener, which brings the count to zero.
    below->onClick.RemoveAllListeners();
    EXPECT_EQ(below->onClick.listenerCount(), 0);
}

/*
 * Exercises helpers that switch objects and fire animator triggers, start sounds, call back after
 * a delay, search hierarchies and arrays, and turn two positions into a compass direction, along
 * with the records that feed them and a component that randomizes where an animation starts. Tests
 * that need a scene share a fixture with a two-state animator; a trigger is seen only through the
 * state it leads to, so they step the world before looking. Array and direction checks need no
 * world. Random behaviour is checked by repeated draws against wide bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/services/GameActions.h"
#include "game/services/RandomStartAnim.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;
using engine::testing::TestWorld;

namespace GameActionsProbes {
// Holds records as a scene would, to load them from JSON.
struct RecordHolder : engine::Behaviour {
    // A record type with inherited fields, to show that those load together with its own.
    DataEnum_Animation_RandomDelayed walk;
    std::vector<DataEnum_Animation> list;
    DataEvent_Sound event;
};

// A component type for the hierarchy searches to find.
struct Marker : engine::Behaviour {};
} // namespace GameActionsProbes

// These names are the keys under which the prefab JSON in the loading test stores the records, and
// that JSON names the component "RecordHolder", without its namespace.
WM_REFLECT_COMPONENT(GameActionsProbes::RecordHolder, engine::Behaviour,
                     t.Field("walk", &GameActionsProbes::RecordHolder::walk);
                     t.Field("list", &GameActionsProbes::RecordHolder::list);
                     t.Field("event", &GameActionsProbes::RecordHolder::event););

namespace {
// One trigger "Go" moves the first layer from "Idle" to "Gone".
std::shared_ptr<const engine::AnimationController> GoController() {
    // "Go" and "go" are separate parameters, but only "Go" has a transition. Firing "go" is thus
    // valid and leaves the state at "Idle", which reveals a helper that changes the case of a
    // trigger.
    return engine::AnimationController::Parse(R"({
        "parameters": [ { "name": "Go", "type": "trigger" }, { "name": "go", "type": "trigger" } ],
        "layers": [ { "states": [ { "name": "Idle", "loop": true }, { "name": "Gone" } ],
                      "transitions": [ { "from": "Idle", "to": "Gone",
                                         "conditions": [ { "parameter": "Go", "mode": "If" } ] } ] } ] })",
                                              "go-controller");
}

// Builds rate * seconds equal samples, 8000 for the default second. The clips differ in name only,
// so the tests tell them apart by pointer.
std::shared_ptr<engine::SoundClip> Tone(const std::string& name, float seconds = 1.0f) {
    const int rate = 8000;
    return engine::SoundClip::FromSamples(name, std::vector<std::int16_t>(static_cast<std::size_t>(rate * seconds), 100),
                                          1, rate);
}

struct GameActionsTest : ::testing::Test {
    // Without a parent the object becomes a root. Each call parses a controller of its own, so the
    // animators share nothing.
    engine::Animator* AnimatedObject(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? &parent->transform() : nullptr);
        auto* a = o->AddComponent<engine::Animator>();
        a->setRuntimeAnimatorController(GoController());
        return a;
    }
    // Reads the state, not the trigger, so a world step must lie between firing and asking.
    static bool Fired(const engine::Animator* a) { return a->GetCurrentAnimatorStateInfo(0).IsName("Gone"); }
    TestWorld world;
};
} // namespace

TEST_F(GameActionsTest, PlayAnimationsKeywordsAndTriggers) {
    struct Case {
        const char* name;
        const char* trigger;
        bool startActive;
        bool forceEnabled;
        // Checked straight after the call, since activation is immediate; expectFired is checked
        // only after a step.
        bool expectActive;
        bool expectFired;
    };
    const Case cases[] = {
        {"disable keyword, any case, forceEnabled ignored", "DISABLE", true, true, false, false},
        {"disable keyword on an inactive object", "disable", false, true, false, false},
        {"enable keyword activates and fires nothing", "Enable", false, false, true, false},
        {"trigger on an active object", "Go", true, false, true, true},
        {"trigger with forceEnabled activates first", "Go", false, true, true, true},
        {"inactive object without forceEnabled: nothing", "Go", false, false, false, false},
        {"trigger case is kept (\"go\" is another trigger)", "go", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no trigger or active flag carries over from the one
        // before.
        engine::Animator* a = AnimatedObject(c.name);
        SceneObject& o = a->sceneObject();
        o.SetActive(c.startActive);
        GameActions::PlayAnimations(&o, c.trigger, c.forceEnabled);
        EXPECT_EQ(o.activeSelf(), c.expectActive);
        if (!o.activeSelf()) o.SetActive(true); // a trigger not fired must not be kept for later
        world.Step();
        EXPECT_EQ(Fired(a), c.expectFired);
    }
}

TEST_F(GameActionsTest, ForceEnabledUnderAnInactiveParentSetsTheFlagButFiresNothing) {
    SceneObject* parent = SceneObject::Create("Parent");
    engine::Animator* a = AnimatedObject("Child", parent);
    a->sceneObject().SetActive(false);
    parent->SetActive(false);
    // forceEnabled sets the child's own flag, but under an inactive parent the child is still not
    // active in the scene. The trigger is dropped rather than kept: once the parent is back, the
    // Animator stays in "Idle".
    GameActions::PlayAnimations(&a->sceneObject(), "Go", true);
    EXPECT_TRUE(a->sceneObject().activeSelf());
    parent->SetActive(true);
    world.Step();
    EXPECT_FALSE(Fired(a));
}

TEST_F(GameActionsTest, RecordsAndOtherFormsPlayTheirObject) {
    engine::Animator* first = AnimatedObject("First");
    engine::Animator* second = AnimatedObject("Second");
    SceneObject* plain = SceneObject::Create("Plain");
    plain->SetActive(false);
    second->sceneObject().SetActive(false);

    // One list with three outcomes: record 0 fires, record 1 has no object, and record 2 has an
    // inactive object that it may not activate.
    std::vector<DataEnum_Animation_Delayed> records(3);
    records[0].item = &first->sceneObject();
    records[0].trigger = "Go";
    records[1].trigger = "Go"; // no object: skipped
    records[2].item = &second->sceneObject();
    records[2].trigger = "Go";
    records[2].forceEnabled = false; // stays inactive
    GameActions::PlayAnimations(records);
    // The omitted forceEnabled acts as true, which is why the inactive object ends up active.
    GameActions::PlayAnimations(plain, "Go"); // no Animator: only activated
    world.Step();
    EXPECT_TRUE(Fired(first));
    EXPECT_FALSE(second->sceneObject().activeSelf());
    EXPECT_TRUE(plain->activeSelf());

    engine::Animator* third = AnimatedObject("Third");
    // This form takes the Animator itself instead of its object.
    GameActions::PlayAnimations(*third, "Go");
    // A null object is accepted and ignored, even with forceEnabled set.
    GameActions::PlayAnimations(nullptr, "Go", true);
    world.Step();
    EXPECT_TRUE(Fired(third));
}

TEST_F(GameActionsTest, PlaySoundForms) {
    auto* s = SceneObject::Create("Source")->AddComponent<engine::SoundSource>();
    const auto a = Tone("a"), b = Tone("b"), c = Tone("c");

    // An empty list leaves nothing to draw from, so the source stays silent.
    GameActions::PlaySound(s, {}, true);
    EXPECT_FALSE(s->isPlaying());
    // The null is typed as a clip so that the call means the single-clip form and not the list.
    GameActions::PlaySound(s, std::shared_ptr<engine::SoundClip>());
    EXPECT_EQ(s->clip, nullptr);
    EXPECT_FALSE(s->isPlaying());

    // Without the random flag, the last clip of the list is the one left on the source.
    GameActions::PlaySound(s, {a, b, c});
    EXPECT_EQ(s->clip, c);
    EXPECT_TRUE(s->isPlaying());

    GameActions::PlaySound(s, a);
    GameActions::PlaySound(s, std::shared_ptr<engine::SoundClip>());
    EXPECT_EQ(s->clip, a); // an absent clip leaves the source alone

    std::vector<bool> drawn(3, false);
    const std::vector<std::shared_ptr<engine::SoundClip>> pool{a, b, c};
    // With even draws, one given clip is missed in all 60 rounds with a chance of (2/3)^60, about
    // 3 in 100 billion, so a missing mark means that the draw does not cover the pool.
    for (int i = 0; i < 60; ++i) {
        GameActions::PlaySound(s, pool, true);
        // The cast relies on the clip coming from the pool, because IndexOf answers -1 for a value
        // it does not find.
        drawn[static_cast<std::size_t>(GameActions::IndexOf(pool, s->clip))] = true;
    }
    EXPECT_EQ(drawn, std::vector<bool>(3, true));
    GameActions::PlaySound(nullptr, pool, false); // no source: nothing
}

TEST_F(GameActionsTest, TimerCallsBackAfterGameTime) {
    auto* runner = SceneObject::Create("Runner")->AddComponent<engine::Behaviour>();
    int now = 0;
    // With a delay of zero the callback runs inside StartRoutine, before any step of the world.
    runner->StartRoutine(GameActions::Timer(0.0f, [&now] { ++now; }));
    EXPECT_EQ(now, 1); // in the frame it is started

    world.Step();
    const float start = engine::Time::time();
    // Held by shared pointer so that the check below can compare identity: the timer must hand on
    // this same list, not an equal copy.
    auto datas = std::make_shared<std::vector<std::any>>(std::vector<std::any>{std::string("x")});
    std::shared_ptr<std::vector<std::any>> received;
    // Negative means not called yet; the stepping below ends once a real time has been stored.
    float calledAt = -1.0f;
    runner->StartRoutine(GameActions::Timer(
        2.0f,
        [&](const std::shared_ptr<std::vector<std::any>>& obj) {
            received = obj;
            calledAt = engine::Time::time();
        },
        datas));
    world.StepUntil([&] { return calledAt >= 0.0f; }, 300);
    EXPECT_GE(calledAt - start, 2.0f);
    // The timer can end only on a frame, so it may be up to one frame late. The other half frame
    // leaves room for float rounding.
    EXPECT_LT(calledAt - start, 2.0f + 1.5f * static_cast<float>(TestWorld::kFrame));
    EXPECT_EQ(received, datas); // the very array passed in

    int stopped = 0;
    SceneObject* holder = SceneObject::Create("Stopped");
    holder->AddComponent<engine::Behaviour>()->StartRoutine(GameActions::Timer(0.1f, [&stopped] { ++stopped; }));
    // The routine belongs to a component on this object and stops with it. The half second that
    // follows is five times the delay, so a timer still running would have fired.
    holder->SetActive(false);
    world.StepSeconds(0.5);
    EXPECT_EQ(stopped, 0);
}

TEST_F(GameActionsTest, HierarchySearchesArePreOrderDepthFirst) {
    // Root(Marker) -> A -> A1 "Target"(Marker) ; Root -> "Target"(Marker) ; Root -> B(Marker, Marker)
    SceneObject* root = SceneObject::Create("Target");
    auto* rootMarker = root->AddComponent<GameActionsProbes::Marker>();
    SceneObject* a = SceneObject::Create("A", &root->transform());
    SceneObject* a1 = SceneObject::Create("Target", &a->transform());
    auto* deep = a1->AddComponent<GameActionsProbes::Marker>();
    SceneObject* second = SceneObject::Create("Target", &root->transform());
    auto* shallow = second->AddComponent<GameActionsProbes::Marker>();
    SceneObject* b = SceneObject::Create("B", &root->transform());
    b->SetActive(false); // inactive nodes are searched too
    auto* b1 = b->AddComponent<GameActionsProbes::Marker>();
    auto* b2 = b->AddComponent<GameActionsProbes::Marker>();

    using M = GameActionsProbes::Marker;
    // The starting object belongs to the search and comes first, so its own marker wins over the
    // two "Target" nodes below it.
    EXPECT_EQ(GameActions::GetComponentHierarchy<M>(root, "Target"), rootMarker);
    EXPECT_EQ(GameActions::GetComponentHierarchy<M>(a, "Target"), deep);
    EXPECT_EQ(GameActions::GetComponentHierarchy<M>(root, "target"), nullptr); // exact case
    // Without a name any node may match, and the first one with the component is A1 below.
    EXPECT_EQ(GameActions::GetComponentHierarchy<M>(a), deep);
    // Of two components of the same type on one node, the one added first is returned.
    EXPECT_EQ(GameActions::GetComponentHierarchy<M>(b, "B"), b1);
    EXPECT_EQ(GameActions::GetComponentHierarchy<M>(nullptr), nullptr);

    rootMarker->setEnabled(false);
    // No step follows, yet the searches below already pass over this marker.
    engine::Object::Destroy(rootMarker);
    // A named node without the component does not end the search; deep under the first child wins.
    EXPECT_EQ(GameActions::GetComponentHierarchy<M>(root, "Target"), deep);
    // Children come in creation order and components in the order they were added. The whole
    // branch under A is finished before its sibling, so the deeper marker precedes the shallow
    // one.
    EXPECT_EQ(GameActions::GetComponentsHierarchy<M>(root), (std::vector<M*>{deep, shallow, b1, b2}));
    EXPECT_TRUE(GameActions::GetComponentsHierarchy<M>(nullptr).empty());
}

TEST(GameActionsArrayTest, IndexOfContainsFind) {
    const std::vector<int> values{4, 7, 7, 9};
    // The 7 occurs at positions 1 and 2, and the first is reported; a missing value gives -1.
    EXPECT_EQ(GameActions::IndexOf(values, 7), 1);
    EXPECT_EQ(GameActions::IndexOf(values, 5), -1);
    EXPECT_TRUE(GameActions::Contains(values, 9));
    EXPECT_FALSE(GameActions::Contains(values, 1));
    EXPECT_EQ(GameActions::Find(values, [](int v) { return v > 5; }), 7);
    // No match yields a default value of the element type, 0 for int. A caller whose array may
    // hold that value cannot tell the two apart from the result.
    EXPECT_EQ(GameActions::Find(values, [](int v) { return v > 50; }), 0);
    const std::vector<std::string> names{"a", "b"};
    EXPECT_EQ(GameActions::Find(names, [](const std::string& s) { return s == "z"; }), "");
}

TEST(GameActionsOrientationTest, DirectionTable) {
    // Only the signs of the x and z differences count: smaller z is north, larger z is south,
    // larger x is east, smaller x is west, and y is ignored. From (1, 0, 0) to (0, 0, 1) the
    // differences are -1 in x and +1 in z, which gives SOUTH_WEST. There is no dead zone, as
    // -0.001 in x is already WEST.
    struct Case {
        engine::Vector3 from, to;
        Orientation expected;
    };
    const Case cases[] = {
        {{2, 3, 4}, {2, 3, 4}, Orientation::NONE},
        {{0, 0, 0}, {1, 5, -1}, Orientation::NORTH_EAST},
        {{0, 0, 0}, {-0.001f, 0, 0}, Orientation::WEST},
        {{0, 0, 0}, {0, -9, 0}, Orientation::NONE},
        {{0, 0, 0}, {0, 0, -1}, Orientation::NORTH},
        {{0, 0, 0}, {0, 0, 1}, Orientation::SOUTH},
        {{0, 0, 0}, {1, 0, 0}, Orientation::EAST},
        {{1, 0, 1}, {0, 0, 0}, Orientation::NORTH_WEST},
        {{1, 0, 0}, {0, 0, 1}, Orientation::SOUTH_WEST},
        {{0, 0, 0}, {1, 0, 1}, Orientation::SOUTH_EAST},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameActions::GetOrientation(c.from, c.to), c.expected)
            << "to " << c.to.x << "," << c.to.y << "," << c.to.z;
    }
    // Pins the number behind the name, so renumbering the enumerators makes this test fail.
    EXPECT_EQ(static_cast<int>(Orientation::NORTH_EAST), 33);
}

TEST_F(GameActionsTest, RecordsStartAtTheirDefaultsAndLoadWithInheritedFields) {
    // forceEnabled is the one flag that starts as true, so a record that does not mention it still
    // activates its object.
    const DataEnum_Animation_RandomDelayed fresh;
    EXPECT_FALSE(fresh.item);
    EXPECT_EQ(fresh.trigger, "");
    EXPECT_EQ(fresh.index, 0);
    EXPECT_TRUE(fresh.forceEnabled);
    EXPECT_EQ(fresh.delay, 0.0f);
    EXPECT_EQ(fresh.maxDelay, 0.0f);
    EXPECT_EQ(DataEvent_Particle{}.time, EventTime::None);
    EXPECT_FALSE(DataEnum_Source_Volume{}.item);

    // "Legs" is given by name and must become a reference to the holder's child when the prefab is
    // instantiated. The list entries leave out keys on purpose, to show that absent keys keep
    // their defaults.
    engine::Prefab prefab{"records", nlohmann::json::parse(R"({
        "name": "Holder",
        "components": [ { "type": "RecordHolder",
            "walk": { "item": "Legs", "trigger": "Walk", "index": 2, "forceEnabled": false,
                      "delay": 3, "maxDelay": 1.5 },
            "list": [ { "item": "Legs", "trigger": "disable" }, { "trigger": "Jump" } ],
            "event": { "time": "None" } } ],
        "children": [ { "name": "Legs" } ] })")};
    SceneObject* holder = engine::Instantiate(prefab);
    ASSERT_NE(holder, nullptr);
    auto* records = holder->GetComponent<GameActionsProbes::RecordHolder>();
    ASSERT_NE(records, nullptr);
    // Owned by the holder, so the raw pointer is good only while the holder lives.
    SceneObject* legs = holder->children().front().get();
    EXPECT_EQ(records->walk.item.get(), legs);
    EXPECT_EQ(records->walk.trigger, "Walk");
    EXPECT_EQ(records->walk.index, 2);
    EXPECT_FALSE(records->walk.forceEnabled);
    EXPECT_EQ(records->walk.delay, 3.0f);
    EXPECT_EQ(records->walk.maxDelay, 1.5f);
    ASSERT_EQ(records->list.size(), 2u);
    EXPECT_TRUE(records->list[1].forceEnabled);
    // The first entry hides the legs through the disable keyword; the second has no object and is
    // skipped.
    GameActions::PlayAnimations(records->list);
    EXPECT_FALSE(legs->activeSelf());
}

TEST_F(GameActionsTest, RandomStartAnimStartsLateInTheCycleAndSometimesExpends) {
    auto controller = engine::AnimationController::Parse(R"({
        "parameters": [ { "name": "Stretch", "type": "trigger" } ],
        "layers": [ { "states": [ { "name": "Loop", "loop": true }, { "name": "Stretching", "loop": true } ],
                      "transitions": [ { "from": "Loop", "to": "Stretching",
                                         "conditions": [ { "parameter": "Stretch", "mode": "If" } ] } ] } ] })",
                                                         "loop");
    SceneObject* o = SceneObject::Create("Swing");
    // Assembled while inactive, so that the component's first enabling already finds the
    // controller, the flag and the trigger name in place.
    o->SetActive(false);
    auto* animator = o->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(controller);
    // Makes every disabling forget the state. Otherwise a run that reached "Stretching" would
    // still be there in the next one, and the check for "Loop" would fail.
    animator->keepStateOnDisable = false;
    auto* r = o->AddComponent<RandomStartAnim>();
    r->expend = true;
    r->triggerExpend = "Stretch";
    int expended = 0;
    const int runs = 200;
    for (int i = 0; i < runs; ++i) {
        o->SetActive(true);
        // Read before any step, so the start offset must already be applied by the activation
        // itself.
        const auto info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Loop"));
        EXPECT_GE(info.normalizedTime, RandomStartAnim::kMinStartTime);
        EXPECT_LE(info.normalizedTime, 1.0f);
        world.Step();
        // Adds 1 for a run in which the trigger moved the state. The step before it is needed for
        // the transition to be taken.
        expended += animator->GetCurrentAnimatorStateInfo(0).IsName("Stretching");
        o->SetActive(false); // resets the Animator to "Loop"
    }
    // Of 200 runs, more than 50 and fewer than 150 must expend. If the chance is one half, about
    // 100 are expected with a spread of about 7, so chance alone practically never breaks these
    // bounds.
    EXPECT_GT(expended, runs / 4);
    EXPECT_LT(expended, runs * 3 / 4);
}

TEST_F(GameActionsTest, RandomStartAnimMovesTheDefaultClipWithoutAnAnimator) {
    // The clip has no tracks, because only its length of 2 seconds matters: it sets the range in
    // which the start time may fall.
    auto clip = std::make_shared<const engine::Clip>("Bob", std::vector<engine::ClipTrack>{}, 2.0f, true);
    SceneObject* o = SceneObject::Create("Bobber");
    o->SetActive(false);
    auto* player = o->AddComponent<engine::ClipPlayer>();
    // With automatic play off, a start time that differs between runs comes from the component and
    // not from the player's own start.
    player->playAutomatically = false;
    player->setClip(clip);
    o->AddComponent<RandomStartAnim>();
    // Both start outside the clip's range of 0 to 2, on the wrong side, so the first draw replaces
    // both.
    float lowest = 10.0f, highest = -1.0f;
    for (int i = 0; i < 50; ++i) {
        o->SetActive(true);
        // This time is in seconds, unlike the normalized time in the Animator test, which is why
        // the upper bound below is 2 and not 1.
        const float t = player->GetState("Bob")->time;
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
        o->SetActive(false);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 2.0f);
    EXPECT_GT(highest - lowest, 0.5f); // really drawn, not fixed
}

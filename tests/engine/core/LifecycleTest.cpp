/*
 * Checks when the engine calls a behaviour's lifecycle methods, and in what order. Small
 * behaviours append their calls to the shared list gCalls or count them; a test changes objects,
 * advances frames with world.Step and compares the result. Tests clear gCalls midway so that a
 * comparison covers just the calls made since then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
std::vector<std::string> gCalls;

// Logs each callback as id, dot, method name, so that calls from several recorders can be told
// apart in one list.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id = "R") : id_(std::move(id)) {}
    std::string id_;
    void Awake() override { gCalls.push_back(id_ + ".Awake"); }
    void OnEnable() override { gCalls.push_back(id_ + ".OnEnable"); }
    void Start() override { gCalls.push_back(id_ + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(id_ + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(id_ + ".Update"); }
    void LateUpdate() override { gCalls.push_back(id_ + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(id_ + ".OnDestroy"); }
    void OnApplicationPause() override { gCalls.push_back(id_ + ".OnApplicationPause"); }
};

// Only told of the pause: the engine must find it without any per-frame phase.
class PauseOnly : public Behaviour {
public:
    void OnApplicationPause() override { gCalls.push_back("P.OnApplicationPause"); }
};

class UpdateOnly : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Adds a component while the update phase is running. The check on spawned limits this to one
// child, however many frames run.
class Spawner : public Behaviour {
public:
    void Update() override {
        if (!spawned) spawned = SceneObject::Create("child")->AddComponent<Recorder>("C");
    }
    Recorder* spawned = nullptr;
};

class Throws : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// Each test gets its own world, which is constructed before SetUp empties the list left by the
// test before.
struct LifecycleTest : ::testing::Test {
    void SetUp() override { gCalls.clear(); }
    TestWorld world;
};
} // namespace

TEST_F(LifecycleTest, FullOrderOverFramesAndDestroy) {
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Recorder>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // Step.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    gCalls.clear();
    // The fixed step is set so that the next frame holds exactly one FixedUpdate.
    Time::setFixedDeltaTime(1.0f / 60.0f);
    world.Step();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"}));
    gCalls.clear();
    Object::Destroy(o);
    EXPECT_TRUE(gCalls.empty()); // deferred to the end of the frame
    // The object can no longer be found by name, although its OnDisable and OnDestroy have yet to
    // run.
    EXPECT_EQ(SceneObject::Find("o"), nullptr);
    world.Step();
    // No Update appears here: a destroyed object gets no further frame callbacks, only its
    // farewell calls.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveEnabledBehavioursOnly) {
    SceneObject::Create("on")->AddComponent<Recorder>("On");
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<PauseOnly>();
    SceneObject::Create("off")->AddComponent<Recorder>("Off")->setEnabled(false);
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Recorder>("Hidden");
    hidden->SetActive(false);
    SceneObject* gone = SceneObject::Create("gone");
    gone->AddComponent<Recorder>("Gone");
    world.Step();
    // Gone is destroyed but not yet removed, since no frame follows before the pause is sent; it
    // must already be passed over.
    Object::Destroy(gone);
    gCalls.clear();
    Engine::current().SendApplicationPause();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"On.OnApplicationPause", "P.OnApplicationPause"}));
}

TEST_F(LifecycleTest, EnableFollowsOwnFlagAndHierarchy) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    gCalls.clear();
    // The cases run in sequence and each starts from the state the one before left, so their order
    // matters. A call is expected only when the combined state of the component's flag, the child
    // and the parent flips. In the third case the flag turns on while the parent is inactive, so
    // OnEnable comes only with the fourth.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> calls;
    } cases[] = {
        {"disable component", [&] { r->setEnabled(false); }, {"R.OnDisable"}},
        {"deactivate parent while disabled", [&] { parent->SetActive(false); }, {}},
        {"enable while parent inactive", [&] { r->setEnabled(true); }, {}},
        {"activate parent", [&] { parent->SetActive(true); }, {"R.OnEnable"}},
        {"deactivate child", [&] { child->SetActive(false); }, {"R.OnDisable"}},
        {"deactivate parent too", [&] { parent->SetActive(false); }, {}},
        {"activate child only", [&] { child->SetActive(true); }, {}},
        {"activate parent", [&] { parent->SetActive(true); }, {"R.OnEnable"}},
    };
    for (auto& c : cases) {
        gCalls.clear();
        c.act();
        EXPECT_EQ(gCalls, c.calls) << c.what;
    }
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivation) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(r->awoken());
    world.Step();
    EXPECT_TRUE(gCalls.empty()); // never updated while inactive
    o->SetActive(true);
    // The delayed Awake runs within SetActive itself, directly before OnEnable, without waiting
    // for a frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrderAndNewComponentsStartNextFrame) {
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<Recorder>("A");
    // The spawner sits between A and B, so C is created before B's first Update has run.
    auto* spawner = SceneObject::Create("s")->AddComponent<Spawner>();
    SceneObject::Create("b")->AddComponent<Recorder>("B");
    world.Step();
    ASSERT_NE(spawner->spawned, nullptr);
    // Drops the first frame, including the Start calls of A and B, so C's is the only Start left
    // to see.
    gCalls.clear();
    world.Step();
    std::vector<std::string> updates;
    // The leading dot matters: ".Update" does not match "A.FixedUpdate" or "A.LateUpdate".
    for (auto& c : gCalls)
        if (c.find(".Update") != std::string::npos || c.find(".Start") != std::string::npos) updates.push_back(c);
    // C starts before any Update of the frame, yet updates last because it was created after B.
    EXPECT_EQ(updates, (std::vector<std::string>{"C.Start", "A.Update", "B.Update", "C.Update"}));
}

TEST_F(LifecycleTest, RefReadsNullAfterDestroyAndPhaseHolesCompact) {
    std::vector<Ref<UpdateOnly>> refs;
    for (int i = 0; i < 10; ++i) refs.emplace_back(SceneObject::Create("u")->AddComponent<UpdateOnly>());
    world.Step();
    // Destroying every second object leaves gaps among the behaviours to be updated, with
    // survivors on both sides of most gaps.
    for (int i = 0; i < 10; i += 2) Object::Destroy(&refs[static_cast<std::size_t>(i)]->sceneObject());
    EXPECT_TRUE(refs[0]); // still there until the end of the frame
    EXPECT_TRUE(refs[0]->destroying());
    world.Step();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(static_cast<bool>(refs[static_cast<std::size_t>(i)]), i % 2 == 1);
    world.Step(3);
    // The frames add up to 1 + 1 + 3 = 5. A survivor skipped or updated twice while the gaps close
    // would show another count.
    for (int i = 1; i < 10; i += 2) EXPECT_EQ(refs[static_cast<std::size_t>(i)]->updates, 5);
}

TEST_F(LifecycleTest, DestroyingAComponentAloneAndTwiceIsSafe) {
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Object::Destroy(r);
    // The second call hits a component that is already waiting to be destroyed and must change
    // nothing.
    Object::Destroy(r);
    // The lookup hides the component at once; the Ref is checked for null only after the frame has
    // ended.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->components().size(), 1u); // only the Transform
    Object::DestroyImmediate(o);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersRun) {
    // Created first, so it throws before the counting behaviour has its turn in the same phase.
    SceneObject::Create("bad")->AddComponent<Throws>();
    auto* ok = SceneObject::Create("ok")->AddComponent<UpdateOnly>();
    world.Step(2);
    EXPECT_EQ(ok->updates, 2);
    // One error for each of the two frames: a behaviour that throws is still updated in the next
    // frame.
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "boom"), 2u);
}

/*
 * Drives the scene layer through its public calls and checks lookup, tags and layers, scene
 * changes, messages, random numbers, time and logging. Most tests declare a TestWorld first,
 * because SceneObject, SceneManager and Time are reached through static calls that take no world
 * argument. Nothing queued for the end of a frame happens until the test steps that world. Marker
 * and Pinger are probes: their counters show how often a callback or message arrived, so a test
 * can tell exactly one call from at least one.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Messages.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
class Marker : public Behaviour {
public:
    int awakes = 0;
    int destroys = 0;
    void Awake() override { ++awakes; }
};
// Adds nothing of its own; it lets the tests prove that a query for Marker also matches a derived
// type, while a query for SubMarker leaves out a plain Marker.
class SubMarker : public Marker {};

// Has no message method, so its counter moves only when PingDispatcher recognises the component.
class Pinger : public Component {
public:
    int pings = 0;
};
// Returns true only when the component took the message. SendMessage relies on that result: if
// every component answers false, it logs that there was no receiver.
bool PingDispatcher(Component& c, std::string_view name, const std::any& arg) {
    auto* p = dynamic_cast<Pinger*>(&c);
    if (!p || name != "Ping") return false;
    // A message without an argument counts as 1, otherwise the int is added. The any_cast throws
    // std::bad_any_cast if the argument holds any type other than int.
    p->pings += arg.has_value() ? std::any_cast<int>(arg) : 1;
    return true;
}
} // namespace

TEST(SceneTest, ComponentQueriesWithAndWithoutInactive) {
    TestWorld world;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* child = SceneObject::Create("child", &root->transform());
    SceneObject* grand = SceneObject::Create("grand", &child->transform());
    root->AddComponent<Marker>();
    grand->AddComponent<SubMarker>();
    // Switching off the middle object also hides grand, whose own flag is not touched. The default
    // queries below therefore see only the Marker on root (1), and passing true brings back the
    // SubMarker (2).
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(grand->GetComponentInParent<Marker>(), grand->GetComponent<SubMarker>()); // itself first
    // The child has no Marker, so the search climbs to root. Both upward lookups start from
    // inactive objects and still give a result, unlike the downward and global queries.
    EXPECT_EQ(child->GetComponentInParent<Marker>(), root->GetComponent<Marker>());
    EXPECT_EQ(SceneObject::FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(SceneObject::FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(SceneObject::FindObjectOfType<SubMarker>(), nullptr);
    EXPECT_NE(SceneObject::FindObjectOfType<SubMarker>(true), nullptr);
    EXPECT_EQ(SceneObject::Find("grand"), nullptr); // inactive objects are not found
    child->SetActive(true);
    EXPECT_EQ(SceneObject::Find("grand"), grand);
}

TEST(SceneTest, TagsAndLayers) {
    TestWorld world;
    SceneObject* a = SceneObject::Create("a");
    a->tag = "MainCamera";
    EXPECT_EQ(SceneObject::FindWithTag("MainCamera"), a);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr);
    LayerMask::SetLayerName(8, "Grid");
    EXPECT_EQ(LayerMask::NameToLayer("Grid"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    // An unknown name adds no bit, although NameToLayer gives -1 for it. Default is bit 0 and Grid
    // bit 8, so the mask is 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Grid", "nope"}), (1 << 0) | (1 << 8));
    // Layer 2 is "Ignore Raycast", so the default raycast mask has to leave that bit out.
    EXPECT_EQ(LayerMask::kDefaultRaycastLayers & (1 << 2), 0);
}

TEST(SceneTest, SceneChangeAtEndOfFrameKeepsPersistentObjects) {
    TestWorld world;
    int built = 0;
    SceneManager::RegisterBuilder("Next", [&](Scene&) {
        ++built;
        auto* m = SceneObject::Create("fresh")->AddComponent<Marker>();
        EXPECT_EQ(m->awakes, 0); // fields first, Awake after the whole scene is built
    });
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoaded([&](Scene& s) {
        loaded.push_back(s.name());
        EXPECT_TRUE(s.isLoaded());
    });
    // Held through a Ref because the object is destroyed by the scene change: the handle then
    // tests false, where a raw pointer would dangle.
    Ref<SceneObject> old(SceneObject::Create("old"));
    SceneObject* keeper = SceneObject::Create("keeper");
    SceneObject::Create("keeperChild", &keeper->transform());
    // Only the parent is marked, yet its child must survive too; the path lookup after the step
    // checks that.
    SceneManager::DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Next");
    // LoadScene only records the request. The builder runs during the step, so code after the call
    // still works in the old scene.
    EXPECT_EQ(built, 0);
    world.Step();
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(old);
    EXPECT_NE(SceneObject::Find("keeper/keeperChild"), nullptr);
    EXPECT_EQ(SceneObject::Find("fresh")->GetComponent<Marker>()->awakes, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
    // Comparing the whole list also proves that the loaded callback ran once, not just that it
    // ran.
    EXPECT_EQ(loaded, std::vector<std::string>{"Next"});
}

TEST(SceneTest, UnknownSceneIsAnErrorAndKeepsTheCurrentOne) {
    TestWorld world;
    SceneObject::Create("stay");
    // The immediate load reports failure through its result and must find out that the name is
    // unknown before it tears anything down, or "stay" would be gone.
    EXPECT_FALSE(SceneManager::LoadSceneNow("Missing"));
    EXPECT_NE(SceneObject::Find("stay"), nullptr);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "Missing"), 1u);
}

TEST(SceneTest, SendMessageReachesEveryReceiverOrLogs) {
    TestWorld world;
    SetMessageDispatcher(&PingDispatcher);
    SceneObject* o = SceneObject::Create("o");
    auto* a = o->AddComponent<Pinger>();
    auto* b = o->AddComponent<Pinger>();
    o->SendMessage("Ping");
    // Each Pinger gets 1 from the first call and 5 from this one, so both reach 6. Delivery does
    // not stop at the first component that accepts the message.
    o->SendMessage("Ping", 5);
    EXPECT_EQ(a->pings, 6);
    EXPECT_EQ(b->pings, 6);
    o->SendMessage("Pong");
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "SendMessage Pong has no receiver!"), 1u);
    // The dispatcher is set globally, not on the object, so it is taken out again before other
    // tests send messages.
    SetMessageDispatcher(nullptr);
}

TEST(SceneTest, RandomIsSeededAndRespectsBounds) {
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
    // Going back to the same seed must replay the 20 numbers recorded above.
    Random::InitState(7);
    bool sawFloatBounds = false;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 10000; ++i) {
        // The integer range leaves out its upper bound, so (0, 3) gives 0, 1 or 2. The float range
        // below may return both of its ends.
        int n = Random::Range(0, 3);
        EXPECT_TRUE(n >= 0 && n < 3);
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
        sawFloatBounds |= (f == 1.0f || f == 2.0f);
        EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
    }
    // An empty integer range gives its lower bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    (void)sawFloatBounds;
}

TEST(SceneTest, TimeScaleAndDeltaCap) {
    TestWorld world;
    // Steps the engine by a whole second, far beyond a normal frame, so that the cap decides the
    // delta time and not the value passed in.
    world.engine().Step(1.0); // a long hitch is capped
    EXPECT_FLOAT_EQ(Time::deltaTime(), static_cast<float>(Time::kMaxDeltaTime));
    // A scale of zero freezes the scaled clock while the unscaled one keeps running.
    Time::setTimeScale(0.0f);
    float before = Time::time();
    world.Step(10);
    EXPECT_FLOAT_EQ(Time::time(), before);
    EXPECT_GT(Time::unscaledTime(), before);
    // Negative scales are clamped to 0, so scaled time cannot run backwards.
    Time::setTimeScale(-3.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(SceneTest, LogKeepsMessagesExactly) {
    TestWorld world;
    Log::Warning("<color=red>Red</color> <b>bold</b>");
    // Must stop the test on failure, since calling back() on an empty container is undefined.
    ASSERT_FALSE(Log::entries().empty());
    EXPECT_EQ(Log::entries().back().message, "<color=red>Red</color> <b>bold</b>");
    EXPECT_EQ(Log::entries().back().level, LogLevel::Warning);
}

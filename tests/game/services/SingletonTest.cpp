/*
 * Tests singletons that are scene components, plain singletons, and the registry that holds them.
 * Instance() gives back the registered object, or else adopts an active component from the scene
 * or creates a named object, and inits it once. A component that starts by itself enters the same
 * registry, where the first one wins. The registry belongs to the running engine, so each
 * TestWorld begins with an empty one, whereas MonoSingletonBase::quit is static and must be reset
 * by hand between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "game/shared/ManagedEnvironment.h"
#include "game/shared/MonoSingleton.h"
#include "game/shared/Singleton.h"
#include "tests/support/TestWorld.h"

using Marrowick::Tools::ManagedEnvironment;
using Marrowick::Tools::MonoSingleton;
using Marrowick::Tools::MonoSingletonBase;
using engine::testing::TestWorld;

namespace SingletonProbes {
// Counts its Init and Deinit calls so that tests can tell registered from refused instances.
// Namespace and type name both appear in the expected object name
// "[SINGLETON]SingletonProbes.Counted", so renaming either one breaks those checks.
struct Counted : MonoSingleton<Counted> {
    int inits = 0;
    int deinits = 0;
    void Init() override { ++inits; }
    void Deinit() override { ++deinits; }
};

struct Plain : Marrowick::Tools::Singleton<Plain> {
    int inits = 0;
    void Init() override { ++inits; }
};
} // namespace SingletonProbes

using SingletonProbes::Counted;

namespace {
struct MonoSingletonTest : ::testing::Test {
    void SetUp() override {
        engine::Application::ResetForTests();
        // The flag outlives a test, and the quitting test leaves it true; without this line later
        // tests would be given null instances.
        MonoSingletonBase::quit = false;
    }
    static Counted* AddCounted(const std::string& objectName) {
        return engine::SceneObject::Create(objectName)->AddComponent<Counted>();
    }
    static std::size_t ObjectsNamed(const std::string& name) {
        std::size_t n = 0;
        // Adds 1 for each root object whose name matches. Objects below a parent are not looked
        // at.
        for (auto* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) n += root->name() == name;
        return n;
    }
    TestWorld world;
};
} // namespace

TEST_F(MonoSingletonTest, CreatesANamedObjectOnceAndInitsIt) {
    Counted* first = Counted::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneObject().name(), "[SINGLETON]SingletonProbes.Counted");
    EXPECT_TRUE(first->managedItem);
    EXPECT_EQ(Counted::Instance(), first);
    world.Step(2); // its own start must not register or init it again
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->deinits, 0);
    EXPECT_EQ(ObjectsNamed("[SINGLETON]SingletonProbes.Counted"), 1u);
}

TEST_F(MonoSingletonTest, AdoptsTheFirstUnmanagedActiveComponent) {
    Counted* hidden = AddCounted("Hidden");
    // The hidden component is created first, so a search that ignored the active state would pick
    // it instead of the placed one.
    hidden->sceneObject().SetActive(false);
    Counted* placed = AddCounted("Placed");
    EXPECT_EQ(Counted::Instance(), placed);
    EXPECT_TRUE(placed->managedItem);
    EXPECT_FALSE(hidden->managedItem);
    EXPECT_EQ(placed->inits, 1);
    // Zero objects with the generated name shows that the placed component was taken over and
    // nothing was created beside it.
    EXPECT_EQ(ObjectsNamed("[SINGLETON]SingletonProbes.Counted"), 0u);
}

TEST_F(MonoSingletonTest, FirstToStartRegistersAndLaterDuplicatesAreOnlyDeinited) {
    Counted* a = AddCounted("A");
    Counted* b = AddCounted("B");
    // Both components start within this step, A before B. A registers and is inited; B finds the
    // type taken, so it gets Deinit without ever having had Init, and it stays in the scene.
    world.Step();
    EXPECT_EQ(Counted::Registered(), a);
    EXPECT_EQ(a->inits, 1);
    EXPECT_EQ(b->inits, 0);
    EXPECT_EQ(b->deinits, 1);
    EXPECT_FALSE(b->destroying());
    EXPECT_EQ(Counted::Instance(), a);
}

// Identity goes through handles: the allocator may give the replacement the
// freed instance's address, but never its handle.
TEST_F(MonoSingletonTest, DestroyedInstanceIsAbsentAndReplacedOnDemand) {
    const engine::Ref<Counted> first = Counted::Instance();
    // Destroys the whole object, not just the component. The registry must stop returning it right
    // away, although the handle turns false only after the step.
    engine::Object::Destroy(&first->sceneObject());
    EXPECT_EQ(Counted::Registered(), nullptr); // absent at once, before it is freed
    world.Step();
    EXPECT_FALSE(first);
    const engine::Ref<Counted> second = Counted::Instance();
    ASSERT_TRUE(second);
    EXPECT_EQ(second, Counted::Instance());
    // The replacement has had its own Init, and asking for it a second time did not repeat that.
    EXPECT_EQ(second->inits, 1);
}

TEST_F(MonoSingletonTest, QuittingCreatesNothing) {
    // Quits before any instance exists, so the null below means that creation is refused, not that
    // a registered instance is being held back.
    engine::Application::Quit();
    EXPECT_EQ(Counted::Instance(), nullptr);
    EXPECT_TRUE(MonoSingletonBase::quit);
    EXPECT_EQ(ObjectsNamed("[SINGLETON]SingletonProbes.Counted"), 0u);
}

TEST_F(MonoSingletonTest, ReplacingTheRegisteredInstanceClosesAndDestroysTheOld) {
    Counted* old = Counted::Instance();
    Counted* other = AddCounted("Other");
    // Registering directly differs from a duplicate that starts by itself: here the newcomer takes
    // the place and the old instance is destroyed.
    ManagedEnvironment::Instance().Register(typeid(Counted), other);
    EXPECT_TRUE(old->destroying());
    EXPECT_EQ(Counted::Registered(), other);
}

TEST_F(MonoSingletonTest, RegistryDumpListsEveryEntry) {
    Counted* registered = Counted::Instance();
    const std::string dump = ManagedEnvironment::Instance().Dump();
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(dump.rfind("Active Environment : Root Environment\n\nEnvironment : Root Environment,", 0), 0u) << dump;
    EXPECT_NE(dump.find("\n\t- SingletonProbes.Counted = " + registered->sceneObject().name() +
                        " (SingletonProbes.Counted)"),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.substr(dump.size() - 2), "\n\n");
}

// Each Engine has its own registry: a plain singleton is made (and inited)
// once per Engine and goes with it.
TEST(SingletonTest, CreatesOncePerEngineWithInit) {
    for (int engineRun = 0; engineRun < 2; ++engineRun) {
        // Built inside the loop so that its engine ends with each round, and the second round has
        // to make an instance of its own.
        TestWorld world;
        SingletonProbes::Plain* plain = SingletonProbes::Plain::Instance();
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(SingletonProbes::Plain::Instance(), plain);
        EXPECT_EQ(plain->inits, 1);
    }
}

TEST(ManagedEnvironmentTest, CreationLogsTheSwitchToTheRootEnvironment) {
    TestWorld world;
    // Clears whatever building the world has logged, so that the total of one entry below counts
    // the registry's messages alone. The first Instance() call creates and logs; the second must
    // add nothing.
    engine::Log::Clear();
    ManagedEnvironment::Instance();
    ManagedEnvironment::Instance();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "On Switch from :  to Root Environment\n"
                                                         "Active Environment : Root Environment\n\n"
                                                         "Environment : Root Environment,\n\n"),
              1u);
    EXPECT_EQ(engine::Log::entries().size(), 1u);
}

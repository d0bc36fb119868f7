/*
 * Loads assets, prefabs and scenes from the test data folder and checks the live objects they
 * produce. Data goes from a JSON file through the reflected field names into components, and
 * Instantiate or the scene loader must fill in fields and references before Awake runs. The
 * fixture sets the resource root and the scene folder first, since every load below resolves its
 * path against one of them. Failures are observed through null or false results together with
 * counts of log messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// A component that notes in Awake what its fields held at that moment, so that a test can tell
// values set before Awake from values set later.
class Holder : public Behaviour {
public:
    int count = 0;
    Ref<SceneObject> link;
    // Starts at -1, a value the test files don't expect for count, so an Awake that never ran
    // differs from one that saw the default 0.
    int countAtAwake = -1;
    bool linkAtAwake = false;
    void Awake() override {
        countAtAwake = count;
        linkAtAwake = static_cast<bool>(link);
    }
};
// The strings are the names under which data files set these fields; renaming a member leaves
// files working as long as its string stays.
WM_REFLECT_COMPONENT(Holder, Behaviour, t.Field("count", &Holder::count); t.Field("link", &Holder::link););

// A plain record, not a component: it is loaded as an asset of its own through Resources.
struct Settings {
    float speed = 1;
    std::vector<std::string> names;
};
WM_REFLECT_RECORD(Settings, t.Field("speed", &Settings::speed); t.Field("names", &Settings::names););

// Every test gets its own fixture and so its own world. The data folder comes from a macro that
// the build has to define.
struct AssetsTest : ::testing::Test {
    void SetUp() override {
        Resources::setRoot(std::string(WM_TEST_DATA_DIR) + "/assets/Resources");
        SceneFiles::Install(std::string(WM_TEST_DATA_DIR) + "/assets/scenes");
    }
    TestWorld world;
};
} // namespace

TEST_F(AssetsTest, LoadByPathCachesAndLoadAllIsSorted) {
    auto note = Resources::Load<TextAsset>("Things/note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "hello\n");
    // Compares pointers, not contents: the second load must return the very object of the first.
    EXPECT_EQ(Resources::Load<TextAsset>("Things/note"), note);
    auto all = Resources::LoadAll<Prefab>("Things");
    std::vector<std::string> names;
    for (auto& p : all) names.push_back(p->path);
    // The order is by path. Settings appears among the prefabs and is loaded as a Settings record
    // just below, so the requested type decides how a file is read, and the two results must not
    // be confused in the cache.
    EXPECT_EQ(names, (std::vector<std::string>{"Things/BigCrate", "Things/Crate", "Things/Loop", "Things/Settings"}));
    auto settings = Resources::Load<Settings>("Things/Settings");
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->speed, 4);
    EXPECT_EQ(settings->names.size(), 2u);
}

TEST_F(AssetsTest, MissingAndUnsafePathsGiveNullAndALog) {
    EXPECT_FALSE(Resources::Load<TextAsset>("Things/none"));
    EXPECT_FALSE(Resources::Load<TextAsset>("../scenes/Demo"));
    EXPECT_FALSE(Resources::Load<TextAsset>("/etc/passwd"));
    // A missing file is only a warning, while a path that climbs with ".." or starts at the root
    // is refused with an error, hence two refusals.
    EXPECT_EQ(Log::Count(LogLevel::Warning, "Things/none"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "refused path"), 2u);
}

TEST_F(AssetsTest, InstantiateSetsFieldsAndReferencesBeforeAwake) {
    auto crate = Resources::Load<Prefab>("Things/Crate");
    SceneObject* copy = Instantiate(*crate);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate (Clone)");
    auto* holder = copy->GetComponent<Holder>();
    // The values recorded in Awake are the proof: count was already 2, not the default 0, and the
    // link was already set.
    EXPECT_EQ(holder->countAtAwake, 2);
    EXPECT_TRUE(holder->linkAtAwake);
    // The link must lead to the Lid inside this copy. The second copy below must have a different
    // target, or changing one crate would reach into the other.
    EXPECT_EQ(holder->link.get(), &copy->transform().Find("Lid")->sceneObject());
    SceneObject* second = Instantiate(*crate, {5, 0, 0}, math::FromEuler({0, 90, 0}));
    EXPECT_NE(second->GetComponent<Holder>()->link.get(), holder->link.get());
    EXPECT_FLOAT_EQ(second->transform().position().x, 5);
}

TEST_F(AssetsTest, TemplateOverridesMergeAndSelfNestingIsStopped) {
    SceneObject* big = Instantiate(*Resources::Load<Prefab>("Things/BigCrate"));
    EXPECT_EQ(big->name(), "BigCrate (Clone)");
    // One Holder, not two, shows that the override changed the template's component instead of
    // adding another beside it.
    EXPECT_EQ(big->GetComponents<Holder>().size(), 1u);
    EXPECT_EQ(big->GetComponent<Holder>()->count, 9);
    EXPECT_EQ(big->transform().localScale(), Vector3(2, 2, 2));
    Transform* lid = big->transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->sceneObject().activeSelf());
    EXPECT_EQ(lid->localPosition(), Vector3(0, 1, 0));
    EXPECT_NE(big->transform().Find("Label"), nullptr);
    Instantiate(*Resources::Load<Prefab>("Things/Loop"));
    // Instantiating a prefab that contains itself has to end with a depth error. The test asks for
    // at least one, since the exact number isn't part of the rule.
    EXPECT_GE(Log::Count(LogLevel::Error, "too deep"), 1u);
}

TEST_F(AssetsTest, CopyOfALiveObjectKeepsChangedValuesAndInnerReferences) {
    SceneObject* original = Instantiate(*Resources::Load<Prefab>("Things/Crate"));
    // Changes the live object after it was made, so a copy taken from the prefab would show 2 here
    // and a copy of the object shows 42.
    original->GetComponent<Holder>()->count = 42;
    original->transform().setLocalPosition({1, 2, 3});
    SceneObject* copy = Instantiate(*original);
    EXPECT_EQ(copy->name(), "Crate (Clone) (Clone)");
    EXPECT_EQ(copy->GetComponent<Holder>()->count, 42);
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    // References to objects inside the original are redirected to their counterparts in the copy.
    EXPECT_EQ(copy->GetComponent<Holder>()->link.get(), &copy->transform().Find("Lid")->sceneObject());
}

TEST_F(AssetsTest, SceneFileLoadsWithLayersTemplatesAndCrossReferences) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Demo"));
    SceneObject* board = SceneObject::Find("Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->layer, 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Grid");
    // The link crosses from one object of the scene to another, so it can be resolved only once
    // both exist.
    EXPECT_EQ(board->GetComponent<Holder>()->link.get(), SceneObject::FindWithTag("MainCamera"));
    EXPECT_EQ(SceneObject::Find("Box")->GetComponent<Holder>()->count, 9);
    // A component of unknown type costs one error and is skipped; the rest of the scene still
    // loads and the scene counts as loaded.
    EXPECT_EQ(Log::Count(LogLevel::Error, "unknown component type 'NoSuchType'"), 1u);
    EXPECT_TRUE(SceneManager::GetActiveScene().isLoaded());
}

TEST_F(AssetsTest, CorruptOrUnknownSceneIsAnErrorNotACrash) {
    EXPECT_FALSE(SceneManager::LoadSceneNow("Corrupt"));
    EXPECT_EQ(Log::Count(LogLevel::Error, "Corrupt.json' is not a JSON object"), 1u);
    // This path would lead back to the existing Demo file if it were followed, so the failure
    // comes from refusing the name and not from a missing file.
    EXPECT_FALSE(SceneManager::LoadSceneNow("../scenes/Demo"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("Nope"));
}

// A value of the wrong type is an error naming the file and the field; the
// rest of the file still loads.
TEST_F(AssetsTest, WrongValueTypesAreReportedAndTheRestLoads) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("WrongTypes"));
    const std::vector<SceneObject*> roots = SceneManager::GetActiveScene().GetRootGameObjects();
    // All four roots are present despite the errors. This is an ASSERT because the lines below
    // index the list.
    ASSERT_EQ(roots.size(), 4u);
    // A name or tag of the wrong type leaves the default in place, while the same object's Holder
    // still gets its count of 3.
    EXPECT_EQ(roots[0]->name(), "GameObject");
    EXPECT_EQ(roots[0]->tag, "Untagged");
    ASSERT_EQ(roots[0]->GetComponents<Holder>().size(), 1u);
    EXPECT_EQ(roots[0]->GetComponent<Holder>()->count, 3);
    EXPECT_EQ(roots[1]->GetComponent<Holder>(), nullptr);
    EXPECT_EQ(roots[2]->name(), "Merged");
    EXPECT_EQ(roots[2]->GetComponent<Holder>()->count, 2);
    EXPECT_EQ(roots[2]->transform().childCount(), 2); // the template's named child and the scene's
    EXPECT_EQ(SceneObject::Find("Kept")->GetComponent<Holder>()->count, 8);
    struct Case {
        const char* message;
        std::size_t count;
    };
    // Each entry pairs part of a message with the exact number of times it must be logged, so an
    // error reported twice fails just like one that is missing.
    const Case cases[] = {
        {"WrongTypes.json: name: expected a string, got 5", 1},
        {"WrongTypes.json: name: expected a string, got [1]", 1},
        {"WrongTypes.json: tag: expected a string, got 1", 1},
        {"WrongTypes.json: components: expected an array", 1},
        {"WrongTypes.json: children: expected an array", 1},
        {"a component needs a \"type\" string", 4},
        {"expected a JSON object, got 7", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Count(LogLevel::Error, c.message), c.count) << c.message;
}

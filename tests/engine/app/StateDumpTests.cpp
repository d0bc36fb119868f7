// The state dump's shape: the built-in keys, sections added by later
// features, and the log.
#include <gtest/gtest.h>

#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {
namespace {

// Sections are registered on StateDump itself and not on the world, so they outlive a test unless
// removed. The fixture clears them on both sides: before, against what other tests left behind,
// and after, because providers may refer to a finished test's local variables.
class StateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        StateDump::ClearSections();
        // The scene is built by an empty function, so the dump has a scene name to report but no
        // objects, and in particular no interface.
        SceneManager::RegisterBuilder("DumpScene", [](Scene&) {});
        ASSERT_TRUE(SceneManager::LoadSceneNow("DumpScene"));
    }
    void TearDown() override { StateDump::ClearSections(); }

    TestWorld world_;
};

TEST_F(StateDumpTest, HoldsFrameTimeSceneAndTheLastFramesDrawing) {
    // The drawing keys depend on this system being present; the next test leaves it out and
    // expects them to be missing.
    world_.engine().GetOrAddSystem<RenderSystem>();
    world_.Step(120);
    const nlohmann::json dump = StateDump::Build();
    EXPECT_EQ(dump["frame"], 120);
    // 120 steps make 2.0 seconds, so one step of the test world is 1/60 second.
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 2.0);
    EXPECT_EQ(dump["scene"], "DumpScene");
    EXPECT_TRUE(dump["drawCalls"].is_number_unsigned());
    EXPECT_TRUE(dump["triangles"].is_number_unsigned());
    EXPECT_TRUE(dump["log"].is_array());
    EXPECT_FALSE(dump.contains("ui")) << "a scene without an interface has no ui key";
}

TEST_F(StateDumpTest, WithoutARenderSystemTheDrawingKeysAreLeftOut) {
    world_.Step();
    const nlohmann::json dump = StateDump::Build();
    EXPECT_FALSE(dump.contains("drawCalls"));
    EXPECT_FALSE(dump.contains("triangles"));
    EXPECT_EQ(dump["frame"], 1);
}

TEST_F(StateDumpTest, SectionsAddKeysAndNullLeavesThemOut) {
    int calls = 0;
    // The provider counts its runs through a captured reference. Adding it must not run it, and
    // one Build must run it exactly once, hence the single call expected below.
    StateDump::AddSection("mode", [&] {
        ++calls;
        return nlohmann::json("PlayMode");
    });
    StateDump::AddSection("camera", [] { return nlohmann::json{{"zoom", 1.0}}; });
    // A default-constructed JSON value is null, which is how a provider says it has nothing to
    // report this time.
    StateDump::AddSection("light", [] { return nlohmann::json(); });
    nlohmann::json dump = StateDump::Build();
    EXPECT_EQ(dump["mode"], "PlayMode");
    EXPECT_EQ(dump["camera"]["zoom"], 1.0);
    EXPECT_FALSE(dump.contains("light"));
    EXPECT_EQ(calls, 1);

    StateDump::AddSection("mode", [] { return nlohmann::json("EditMode"); });
    StateDump::RemoveSection("camera");
    dump = StateDump::Build();
    EXPECT_EQ(dump["mode"], "EditMode") << "adding a section again replaces its provider";
    EXPECT_FALSE(dump.contains("camera"));
}

TEST_F(StateDumpTest, BuiltInKeysCannotBeTakenBySections) {
    for (const char* key : {"frame", "time", "scene", "drawCalls", "triangles", "log"}) {
        StateDump::AddSection(key, [] { return nlohmann::json("taken"); });
        // The refusal happens when the section is added, not when the dump is built. The quotes
        // around the key are part of the searched text, so each key is matched as a complete word
        // and must be logged once.
        EXPECT_EQ(Log::Count(LogLevel::Error, std::string("'") + key + "' is a built-in key"), 1u) << key;
    }
    world_.Step();
    const nlohmann::json dump = StateDump::Build();
    EXPECT_EQ(dump["frame"], 1);
    EXPECT_EQ(dump["scene"], "DumpScene");
}

TEST_F(StateDumpTest, LogHoldsEveryEntryWithItsLevel) {
    Log::Info("Demo button clicked");
    Log::Warning("<color=red>careful</color>");
    const nlohmann::json log = StateDump::Build()["log"];
    // Exactly two entries also means that the fixture's own setup, including the scene load, may
    // not log anything.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (nlohmann::json{{"level", "info"}, {"message", "Demo button clicked"}}));
    // The markup is kept as written; the dump neither strips nor interprets it.
    EXPECT_EQ(log[1], (nlohmann::json{{"level", "warning"}, {"message", "<color=red>careful</color>"}}));
}

TEST_F(StateDumpTest, ASectionMayRemoveItselfWhileTheDumpIsBuilt) {
    // The provider changes the list of sections while Build is going through it, so Build must not
    // rely on that list staying the same during a call. The value returned after the removal still
    // goes into the current dump, and only the next one lacks it.
    StateDump::AddSection("once", [] {
        StateDump::RemoveSection("once");
        return nlohmann::json(true);
    });
    EXPECT_EQ(StateDump::Build()["once"], true);
    EXPECT_FALSE(StateDump::Build().contains("once"));
}

} // namespace
} // namespace engine::testing

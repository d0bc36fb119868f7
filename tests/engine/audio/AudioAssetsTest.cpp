/*
 * Loads a sound by its resource path, then builds a scene object from inline JSON that names the
 * same path, and checks that the source ends up holding the very clip the direct load returned.
 */
#include <gtest/gtest.h>

#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(AudioAssetsTest, GameSoundsLoadByPathAndSourcesFromData) {
    TestWorld world;
    Resources::setRoot(std::string(WM_ASSETS_DIR) + "/Resources");
    auto pop = Resources::Load<SoundClip>("Audio/pop");
    ASSERT_TRUE(pop);
    EXPECT_GT(pop->length(), 0.0f);
    reflect::ReadContext context("inline");
    SceneObject* object = nullptr;
    {
        // The batch lives only in this inner block, so it has ended before the source is looked
        // up.
        AwakeBatch batch;
        object = ObjectBuilder::Build(nlohmann::json::parse(R"({"components": [
            {"type": "SoundSource", "clip": "Audio/pop", "volume": 0.5, "playOnAwake": false}]})"),
                                      nullptr, context);
    }
    auto* source = object->GetComponent<SoundSource>();
    ASSERT_NE(source, nullptr);
    // Compares pointers, not samples: decoding the file twice into two equal clips would fail
    // here.
    EXPECT_EQ(source->clip, pop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

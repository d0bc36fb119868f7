/*
 * Checks that an animation controller loads by name from the test data folder, that a second load
 * yields the same object, and that an Animator built from JSON ends up with that controller.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

TEST(AnimAssetsTest, ControllersLoadAsResourcesAndAnimatorsFromData) {
    TestWorld world;
    Resources::setRoot(std::string(WM_TEST_DATA_DIR) + "/anim");
    auto controller = Resources::Load<const AnimationController>("machine");
    ASSERT_TRUE(controller);
    EXPECT_EQ(Resources::Load<const AnimationController>("machine"), controller);
    reflect::ReadContext context("inline");
    SceneObject* object = nullptr;
    {
        // The inner scope ends the batch before the animator is examined, which is why `object` is
        // declared outside it.
        AwakeBatch batch;
        object = ObjectBuilder::Build(
            nlohmann::json::parse(R"({"name": "A", "components": [{"type": "Animator", "controller": "machine", "speed": 2}]})"),
            nullptr, context);
    }
    auto* animator = object->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->runtimeAnimatorController(), controller);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    // Catches problems that were logged as errors but did not make the load or the build fail.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

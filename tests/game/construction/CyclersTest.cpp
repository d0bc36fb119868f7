/*
 * Checks the two components that step through a list one call at a time. Each test fills the list,
 * runs one frame so that the first entry takes effect, and then calls the step methods directly.
 * The material cycler shows one entry at a time, while the collider cycler keeps earlier entries
 * on until it starts over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/construction/CyclingCollider.h"
#include "game/construction/CyclingMaterial.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;

namespace {

struct CyclersTest : ::testing::Test {
    engine::testing::TestWorld world;
};

} // namespace

// Starting at 0, GoNext gives 1, 2, 0, 1. The ping-pong steps continue from that 1: up to 2, down
// to 0 and up again, without repeating an end.
TEST_F(CyclersTest, AMaterialCyclerWrapsForwardsAndBouncesBackAndForth) {
    engine::SceneObject* lamp = engine::SceneObject::Create("Lamp");
    auto* renderer = lamp->AddComponent<engine::MeshRenderer>();
    auto* cycler = lamp->AddComponent<CyclingMaterial>();
    cycler->targetRenderer = renderer;
    for (const char* name : {"Red", "Green", "Blue"}) {
        cycler->materials.push_back(engine::Resources::Load<engine::Material>(std::string("Materials/Palette/") + name));
    }
    world.Step();
    EXPECT_EQ(renderer->sharedMaterial(), cycler->materials[0]);
    std::vector<int> forwards, bounce;
    for (int i = 0; i < 4; ++i) {
        cycler->GoNext();
        forwards.push_back(cycler->_currentId);
    }
    EXPECT_EQ(forwards, (std::vector<int>{1, 2, 0, 1}));
    for (int i = 0; i < 5; ++i) {
        cycler->GoNextPingPong();
        bounce.push_back(cycler->_currentId);
    }
    EXPECT_EQ(bounce, (std::vector<int>{2, 1, 0, 1, 2}));
    EXPECT_EQ(renderer->sharedMaterial(), cycler->materials[2]);
}

TEST_F(CyclersTest, ColliderPositionsAccumulateUntilTheFirstAgain) {
    engine::SceneObject* gate = engine::SceneObject::Create("Gate");
    auto* cycler = gate->AddComponent<CyclingCollider>();
    std::vector<engine::BoxCollider*> boxes;
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(engine::SceneObject::Create("Box")->AddComponent<engine::BoxCollider>());
        cycler->colliders.emplace_back(boxes.back());
    }
    world.Step();
    // Reads the boxes anew on each call, so the same lambda serves before and after every step.
    const auto enabled = [&] {
        std::vector<bool> out;
        for (auto* b : boxes) out.push_back(b->enabled());
        return out;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    cycler->GoNext();
    cycler->GoNext();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    // With all three boxes on, the next step starts over and leaves only the first enabled.
    cycler->GoNext();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
}

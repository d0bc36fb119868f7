// How each live particle becomes one instance of its system's draw: where
// its quad is, how it is turned (facing the camera, or along the world's or
// the system's axes, then by its own rotation), its size and frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleBatch.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

namespace {
// Turning off playOnAwake leaves hand emission as the one source of particles, so the instance
// counts in the tests are exact.
ParticleSystem* MakeSystem(ParticleSystemSimulationSpace space) {
    ParticleSystem* ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->simulationSpace = space;
    return ps;
}

// Emits one particle with everything that shapes its instance set explicitly. The colour has three
// different channels, so swapped ones would show, and its values are exact in binary, so it can be
// compared with ==.
void Emit(ParticleSystem& ps, Vector3 position, Vector3 rotation, float size) {
    ParticleEmitParams params;
    params.position = position;
    params.rotation3D = rotation;
    params.startSize = size;
    params.startColor = Color{0.5f, 0.25f, 1, 1};
    ps.Emit(params, 1);
}

::testing::AssertionResult MatrixNear(const Matrix4& actual, const Matrix4& expected) {
    // glm matrices are stored by column, so the first index is the column and the translation sits
    // in column 3.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(actual[c][r] - expected[c][r]) > 1e-4f) {
                return ::testing::AssertionFailure() << "element [" << c << "][" << r << "]: " << actual[c][r]
                                                     << " instead of " << expected[c][r];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Reads from right to left: the quad is scaled in its own axes, turned by its own rotation, then
// by the facing of its alignment, and moved last. Swapping facing and rotation would turn the
// particle about the world's axes instead of the aligned ones.
Matrix4 Expected(Vector3 position, Quaternion facing, Vector3 rotation, Vector3 scale) {
    return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(facing * math::FromEuler(rotation)) *
           glm::scale(Matrix4(1.0f), scale);
}
} // namespace

TEST(ParticleBatchTest, EachAlignmentTurnsTheQuadFromItsOwnAxes) {
    RenderTestWorld w;
    // The camera and the system get different rotations, so an alignment that used the wrong one
    // would give a different matrix.
    const Quaternion camera = math::FromEuler({30, 20, 0});
    const Quaternion system = math::FromEuler({0, 90, 0});
    // Pairs an alignment with the rotation it should start from. Quaternion takes w first, so (1,
    // 0, 0, 0) is no rotation, which is the World case.
    struct Case {
        ParticleSystemRenderSpace alignment;
        Quaternion facing;
    } cases[] = {{ParticleSystemRenderSpace::View, camera},
                 {ParticleSystemRenderSpace::World, Quaternion(1, 0, 0, 0)},
                 {ParticleSystemRenderSpace::Local, system}};
    // Includes a pitch of exactly 90, where yaw and roll turn about the same axis, along with
    // negative angles and one past 180.
    const Vector3 rotations[] = {{0, 0, 0}, {30, 60, 90}, {-45, 10, 200}, {90, 135, 0}};
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem(ParticleSystemSimulationSpace::World);
        ps->transform().setRotation(system);
        // In world space the system's rotation must not move the particles, so they are expected
        // at {1, 2, 3} in all three cases.
        for (const Vector3& r : rotations) Emit(*ps, {1, 2, 3}, r, 0.5f);
        std::vector<InstanceData> out;
        ParticleBatch().Append(*ps, c.alignment, camera, out);
        ASSERT_EQ(out.size(), std::size(rotations));
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_TRUE(MatrixNear(out[i].model, Expected({1, 2, 3}, c.facing, rotations[i], Vector3(0.5f))))
                << "alignment " << static_cast<int>(c.alignment) << ", rotation " << i;
            EXPECT_EQ(out[i].color, (Color{0.5f, 0.25f, 1, 1}));
            // Scale in x and y, offset in z and w: without a texture sheet the quad shows the
            // whole texture.
            EXPECT_EQ(out[i].uvTransform, Vector4(1, 1, 0, 0));
        }
    }
}

TEST(ParticleBatchTest, WorldAlignedQuadsTurnedAPitchOfNinetyLieFlatFacingUp) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem(ParticleSystemSimulationSpace::World);
    Emit(*ps, {4, 0, -2}, {90, 70, 0}, 2.0f);
    std::vector<InstanceData> out;
    // The camera is pitched by 45 degrees to show that it has no influence on world-aligned quads.
    ParticleBatch().Append(*ps, ParticleSystemRenderSpace::World, math::FromEuler({45, 0, 0}), out);
    ASSERT_EQ(out.size(), 1u);
    // The w of 0 leaves out the translation. A pitch of 90 takes -z to +y, the yaw of 70 turns
    // about that same axis and changes nothing, and size 2 gives the vector its length of 2.
    const Vector3 facing(out[0].model * Vector4(0, 0, -1, 0)); // a quad faces -z
    EXPECT_NEAR(facing.y, 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(facing), 2.0f, 1e-4f);
    EXPECT_EQ(Vector3(out[0].model[3]), Vector3(4, 0, -2));
}

TEST(ParticleBatchTest, LocalParticlesFollowTheirSystemsTransformAndScale) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem(ParticleSystemSimulationSpace::Local);
    ps->transform().setPosition({10, 0, 0});
    ps->transform().setEulerAngles({0, 90, 0});
    ps->transform().setLocalScale({2, 2, 2});
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0) and moved by
    // (10, 0, 0), which gives x = 12 and z = 0.
    Emit(*ps, {0, 0, 1}, {0, 0, 0}, 1.0f);
    std::vector<InstanceData> out;
    ParticleBatch().Append(*ps, ParticleSystemRenderSpace::World, Quaternion(1, 0, 0, 0), out);
    ASSERT_EQ(out.size(), 1u);
    const Vector3 position(out[0].model[3]);
    EXPECT_NEAR(position.x, 12.0f, 1e-4f) << "local +z turned to world +x, scaled";
    EXPECT_NEAR(position.z, 0.0f, 1e-4f);
    // The length of column 0 is the width of the quad: start size 1 times the system's scale of 2.
    // World alignment ignores the system's rotation but not its scale.
    EXPECT_NEAR(glm::length(Vector3(out[0].model[0])), 2.0f, 1e-4f) << "size scaled with the system";
}

TEST(ParticleBatchTest, SpriteFramesGiveTheirUvAndProportions) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem(ParticleSystemSimulationSpace::World);
    auto sheet = Texture2D::Create(64, 32);
    ps->textureSheetEnabled = true;
    ps->sheetMode = ParticleSystemAnimationMode::Sprites;
    // With no cycles the frame does not advance with age.
    ps->sheetCycles = 0.0f;
    ps->sheetSprites = {Sprite::Create(sheet, {32, 0, 32, 16})};
    Emit(*ps, {0, 0, 0}, {0, 0, 0}, 1.0f);
    std::vector<InstanceData> out;
    ParticleBatch().Append(*ps, ParticleSystemRenderSpace::World, Quaternion(1, 0, 0, 0), out);
    ASSERT_EQ(out.size(), 1u);
    // The sprite covers 32 of 64 texels across and 16 of 32 up, hence a scale of 0.5 both ways,
    // and starts at 32 / 64 = 0.5 across and 0 up.
    EXPECT_EQ(out[0].uvTransform, Vector4(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_NEAR(glm::length(Vector3(out[0].model[0])), 1.0f, 1e-5f);
    // The longer side keeps the particle's size of 1 and the shorter one follows the sprite: 16 /
    // 32 = 0.5.
    EXPECT_NEAR(glm::length(Vector3(out[0].model[1])), 0.5f, 1e-5f) << "a sprite twice as wide as tall";
}

// A batch reused from frame to frame must give what a fresh one gives after
// every kind of change it depends on, and the same again when nothing changed.
TEST(ParticleBatchTest, AReusedBatchFollowsEveryChange) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem(ParticleSystemSimulationSpace::Local);
    auto sheet = Texture2D::Create(64, 32);
    ps->sheetSprites = {Sprite::Create(sheet, {0, 0, 32, 32}), Sprite::Create(sheet, {32, 0, 32, 16})};
    ps->sheetMode = ParticleSystemAnimationMode::Sprites;
    ps->startSpeed = 1.0f;
    // Positions and yaws differ from particle to particle, so an instance left over from another
    // index cannot pass for the right one.
    for (int i = 0; i < 4; ++i) Emit(*ps, {0.5f * static_cast<float>(i), 0, 0}, {0, 10.0f * static_cast<float>(i), 0}, 1.0f);
    // The steps capture camera and alignment by reference, so their changes reach the Append calls
    // in the loop.
    Quaternion camera = math::FromEuler({30, 20, 0});
    ParticleSystemRenderSpace alignment = ParticleSystemRenderSpace::View;
    // The steps build on each other and their order matters. The particle of size 2 from "emit" is
    // the one that "remove by test" takes out, and "sheet cycles" and "sprites" come after "sheet
    // on" because the sheet has to be enabled for them to affect a frame.
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"nothing", [] {}},
        {"emit", [&] { Emit(*ps, {3, 0, 0}, {0, 0, 0}, 2.0f); }},
        {"remove one", [&] { ps->RemoveParticleAt(1); }},
        {"remove by test", [&] { ps->RemoveParticles([](const Particle& p) { return p.startSize > 1.5f; }); }},
        {"simulate", [&] { ps->Simulate(0.1f); }},
        {"sheet on", [&] { ps->textureSheetEnabled = true; }},
        {"sheet cycles", [&] { ps->sheetCycles = 2.0f; }},
        {"sprites", [&] { ps->sheetSprites.pop_back(); }},
        {"camera turns", [&] { camera = math::FromEuler({10, 80, 0}); }},
        {"alignment", [&] { alignment = ParticleSystemRenderSpace::Local; }},
        {"system turns", [&] { ps->transform().setEulerAngles({0, 45, 0}); }},
        {"system moves", [&] { ps->transform().setPosition({1, 2, 3}); }},
        {"set particles", [&] { ps->SetParticles(std::vector<Particle>(2)); }},
        {"clear", [&] { ps->Clear(); }},
    };
    // Lives outside the loop so that it carries what it kept from one step into the next; the
    // batch it is compared with is built anew each time.
    ParticleBatch reused;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::vector<InstanceData> fromReused, fromFresh;
        reused.Append(*ps, alignment, camera, fromReused);
        ParticleBatch().Append(*ps, alignment, camera, fromFresh);
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the size
        // of one.
        ASSERT_EQ(fromReused.size(), fromFresh.size());
        for (std::size_t i = 0; i < fromFresh.size(); ++i) {
            // Compared exactly, without a tolerance: reuse may save work but must not change a
            // single bit of the result.
            EXPECT_EQ(fromReused[i].model, fromFresh[i].model) << i;
            EXPECT_EQ(fromReused[i].color, fromFresh[i].color) << i;
            EXPECT_EQ(fromReused[i].uvTransform, fromFresh[i].uvTransform) << i;
        }
    }
}

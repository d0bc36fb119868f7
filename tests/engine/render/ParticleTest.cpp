#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

namespace {
ParticleSystem* MakeSystem(const char* name = "Particles", Transform* parent = nullptr) {
    ParticleSystem* ps = SceneObject::Create(name, parent)->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->randomSeed = 7;
    ps->startLifetime = 1.0f;
    return ps;
}
} // namespace

TEST(ParticleTest, EmitAddsUpToMaxParticles) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 10;
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isPlaying()) << "hand emission does not start playing";
}

TEST(ParticleTest, ParticlesMoveAgeAndDie) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->startSpeed = 2.0f;
    ps->shapeEnabled = false;
    ps->Emit(3);
    w.world.StepSeconds(0.5);
    std::vector<Particle> live(8);
    ASSERT_EQ(ps->GetParticles(live), 3);
    EXPECT_NEAR(live[0].remainingLifetime, 0.5f, 0.02f);
    EXPECT_NEAR(live[0].position.z, 1.0f, 0.05f) << "moves along local +z at startSpeed";
    w.world.StepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleTest, SimulationSpeedZeroFreezesEverything) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpeed = 0.0f;
    ps->rateOverTime = 100.0f;
    ps->Emit(5);
    ps->Play();
    std::vector<Particle> before(5), after(5);
    ps->GetParticles(before);
    w.world.StepSeconds(2.0);
    ASSERT_EQ(ps->particleCount(), 5) << "no aging and no emission over time";
    ps->GetParticles(after);
    EXPECT_EQ(after[2].position, before[2].position);
    EXPECT_EQ(after[2].remainingLifetime, before[2].remainingLifetime);
    ps->simulationSpeed = 2.0f;
    w.world.StepSeconds(0.25);
    ps->GetParticles(after);
    EXPECT_NEAR(after[0].remainingLifetime, 0.5f, 0.05f) << "speed 2 ages twice as fast";
}

TEST(ParticleTest, GetAndSetParticlesExchangeTheLiveOnes) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->Emit(4);
    std::vector<Particle> p(4);
    ASSERT_EQ(ps->GetParticles(p), 4);
    p[0].position = {9, 9, 9};
    p[1].remainingLifetime = 0.0f; // dies on set
    p[2].startColor = {1, 0, 0, 1};
    ps->SetParticles(p, 3);
    EXPECT_EQ(ps->particleCount(), 2);
    std::vector<Particle> back(2);
    ps->GetParticles(back);
    EXPECT_EQ(back[0].position, Vector3(9, 9, 9));
    EXPECT_EQ(back[1].startColor, (Color{1, 0, 0, 1}));
}

TEST(ParticleTest, EmitParamsOverrideTheStartValues) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->transform().setPosition({10, 0, 0});
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ParticleEmitParams params;
    params.position = Vector3(1, 2, 3);
    params.startColor = Color{0, 1, 0, 1};
    params.startSize = 0.25f;
    params.startLifetime = 3.0f;
    ps->Emit(params, 2);
    std::vector<Particle> p(2);
    ps->GetParticles(p);
    EXPECT_EQ(p[1].position, Vector3(1, 2, 3));
    EXPECT_EQ(p[1].startColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(p[1].startSize, 0.25f);
    EXPECT_EQ(p[1].remainingLifetime, 3.0f);
    ps->Emit(1);
    std::vector<Particle> all(3);
    ps->GetParticles(all);
    EXPECT_NEAR(all[2].position.x, 10.0f, 0.5f + 1e-4f) << "world space: emitted around the system";
}

TEST(ParticleTest, PlayEmitsOverTimeAndStopReachesChildren) {
    RenderTestWorld w;
    ParticleSystem* parent = MakeSystem("parent");
    ParticleSystem* child = MakeSystem("child", &parent->transform());
    for (ParticleSystem* ps : {parent, child}) {
        ps->rateOverTime = 30.0f;
        ps->startLifetime = 10.0f;
    }
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    w.world.StepSeconds(1.0);
    EXPECT_NEAR(parent->particleCount(), 30, 2);
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "without children only this one stops";
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    int kept = parent->particleCount();
    w.world.StepSeconds(0.5);
    EXPECT_EQ(parent->particleCount(), kept) << "stopped systems emit no more; live particles stay";
    parent->Stop(true, true);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(parent->isStopped());
}

TEST(ParticleTest, NonLoopingSystemsStopAfterTheirDuration) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20.0f;
    ps->startLifetime = 5.0f;
    ps->Play();
    w.world.StepSeconds(1.0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST(ParticleTest, PlayOnAwakeStartsBeforeTheFirstUpdate) {
    RenderTestWorld w;
    ParticleSystem* ps = SceneObject::Create("auto")->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    w.world.Step();
    EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleTest, TextureSheetFramesRunTopLeftFirst) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->textureSheetEnabled = true;
    ps->sheetTilesX = 2;
    ps->sheetTilesY = 2;
    Particle p;
    p.startLifetime = 1.0f;
    struct Case {
        float remaining;
        Vector4 uv;
    } cases[] = {
        {1.0f, {0.5f, 0.5f, 0.0f, 0.5f}},  // frame 0: top left
        {0.7f, {0.5f, 0.5f, 0.5f, 0.5f}},  // frame 1: top right
        {0.4f, {0.5f, 0.5f, 0.0f, 0.0f}},  // frame 2: bottom left
        {0.01f, {0.5f, 0.5f, 0.5f, 0.0f}}, // frame 3: bottom right
    };
    for (const Case& c : cases) {
        p.remainingLifetime = c.remaining;
        EXPECT_EQ(ps->FrameUvTransform(p), c.uv) << c.remaining;
    }
    ps->textureSheetEnabled = false;
    EXPECT_EQ(ps->FrameUvTransform(p), Vector4(1, 1, 0, 0));
}

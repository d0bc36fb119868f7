/*
 * Runs particle systems in a test world and checks their live particles, through emission by hand
 * and over time, ageing, playing and stopping, and removal. Time passes only when a test steps the
 * world, so a particle's expected age and count follow from the seconds stepped, the lifetime and
 * the rate. Tests read the state back by copying it with GetParticles or by looking at particles()
 * in place. The last tests cover texture sheets: which frame a particle shows at its age, and how
 * a list of sprites turns into one texture with a rectangle for each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"

using namespace engine;
using engine::testing::RenderTestWorld;

namespace {
// The fixed seed makes random start values the same on each run. A lifetime of one second lets a
// test read the remaining lifetime directly as a fraction of the particle's life.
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
    // Asks for 20 with room for 6: the request is cut to what fits, not refused, and the count
    // stops at 10.
    ps->Emit(20);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isPlaying()) << "hand emission does not start playing";
}

TEST(ParticleTest, ParticlesMoveAgeAndDie) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->startSpeed = 2.0f;
    // Without a shape the particles start at the system's origin and head along +z, so the
    // position is just speed times time: 2 * 0.5 = 1.
    ps->shapeEnabled = false;
    ps->Emit(3);
    w.world.StepSeconds(0.5);
    // Larger than needed on purpose: GetParticles returns how many it wrote, and the rest of the
    // buffer means nothing.
    std::vector<Particle> live(8);
    ASSERT_EQ(ps->GetParticles(live), 3);
    EXPECT_NEAR(live[0].remainingLifetime, 0.5f, 0.02f);
    EXPECT_NEAR(live[0].position.z, 1.0f, 0.05f) << "moves along local +z at startSpeed";
    // Brings the total to 1.1 seconds, past the lifetime of 1.
    w.world.StepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleTest, SimulationSpeedZeroFreezesEverything) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->simulationSpeed = 0.0f;
    // At normal speed this rate would add about 200 particles in the two seconds below, so an
    // unchanged count shows that emission stands still as well.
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
    // The system emits again by now, but the buffer holds five and the oldest particles come
    // first, so index 0 is still one of those emitted by hand. Its age is 0.25 * 2 = 0.5 seconds.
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
    // The count of 3 leaves out the fourth particle, and the second is dropped for having no life
    // left. The first and third remain and close up, so the red one is read back at index 1.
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
    // Placed away from the origin so that an explicit position with the system's own added to it
    // would show up as x = 11.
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
    // The parameters apply to that one call. This emission uses the system's own start values
    // again and lands within 0.5 of its x of 10.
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
        // Long enough that no particle dies during the test, so the counts change by emission and
        // clearing alone.
        ps->startLifetime = 10.0f;
    }
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    w.world.StepSeconds(1.0);
    // 30 per second for one second, with some room for how the time is cut into steps.
    EXPECT_NEAR(parent->particleCount(), 30, 2);
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "without children only this one stops";
    // Stopping again must still reach the child, even though the parent itself has already
    // stopped.
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    int kept = parent->particleCount();
    w.world.StepSeconds(0.5);
    EXPECT_EQ(parent->particleCount(), kept) << "stopped systems emit no more; live particles stay";
    // The second argument also removes the live particles, in the child as well as the parent.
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
    // Emission ends after 0.5 of this second, so 20 * 0.5 = 10 particles are made, and their
    // lifetime of 5 keeps them countable.
    w.world.StepSeconds(1.0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST(ParticleTest, PlayOnAwakeStartsBeforeTheFirstUpdate) {
    RenderTestWorld w;
    // Made without MakeSystem, which would turn playOnAwake off. Adding the component does not
    // start it; the first world step does.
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

TEST(ParticleTest, RemoveParticlesTakesOutOnlyTheMatchingOnesInPlace) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 10;
    for (int i = 0; i < 10; ++i) {
        ParticleEmitParams params;
        params.position = Vector3(static_cast<float>(i), 0, 0);
        ps->Emit(params, 1);
    }
    // Kept to show that removal works inside the same storage; the pointer is compared and never
    // read through.
    const Particle* storage = ps->particles().data();
    EXPECT_EQ(ps->RemoveParticles([](const Particle& p) { return static_cast<int>(p.position.x) % 2 == 1; }), 5);
    std::vector<float> kept;
    for (const Particle& p : ps->particles()) kept.push_back(p.position.x);
    EXPECT_EQ(kept, (std::vector<float>{0, 2, 4, 6, 8})) << "the others keep their order";
    EXPECT_EQ(ps->particles().data(), storage) << "no copy of the live particles";
    // A test that matches nothing removes nothing and reports 0.
    EXPECT_EQ(ps->RemoveParticles([](const Particle&) { return false; }), 0);
    // Five are left of ten allowed, so all five new ones fit.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 10) << "room again for new ones";
}

TEST(ParticleTest, StartRotationRangeTurnsEachParticleWithinIt) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 400;
    ps->startRotation3D = {90, 0, 0};
    // The range is added on top of the base rotation per axis: x stays at 90, z at 0, and y falls
    // between 0 and 180.
    ps->startRotation3DRange = {0, 180, 0};
    ps->Emit(400);
    // Both start outside the possible range, so the first particle replaces them.
    float lowest = 360, highest = -360;
    for (const Particle& p : ps->particles()) {
        EXPECT_EQ(p.rotation3D.x, 90.0f);
        EXPECT_EQ(p.rotation3D.z, 0.0f);
        lowest = std::min(lowest, p.rotation3D.y);
        highest = std::max(highest, p.rotation3D.y);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 180.0f);
    // About 22 of 400 evenly spread values fall in the lowest 10 of 180 degrees, so missing it
    // would mean a poor spread and not bad luck.
    EXPECT_LT(lowest, 10.0f) << "spread over the whole range";
    EXPECT_GT(highest, 170.0f);

    ParticleEmitParams fixed;
    fixed.rotation3D = Vector3(0, 33, 0);
    // The earlier particles have random yaws and would fail the loop below.
    ps->Clear();
    ps->Emit(fixed, 3);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.rotation3D, Vector3(0, 33, 0)) << "an emit rotation wins";
}

TEST(ParticleTest, AnExplicitPositionIsUsedAsIsUnlessTheShapeIsAsked) {
    RenderTestWorld w;
    struct Case {
        ParticleSystemSimulationSpace space;
        bool applyShape;
    } cases[] = {{ParticleSystemSimulationSpace::World, false},
                 {ParticleSystemSimulationSpace::Local, false},
                 {ParticleSystemSimulationSpace::World, true}};
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem();
        // If the shape were applied around the system instead of the given position, x would be
        // off by about 9 and break the bound of 2.
        ps->transform().setPosition({10, 0, 0});
        ps->simulationSpace = c.space;
        ps->boxSize = {4, 4, 4};
        ps->maxParticles = 50;
        ParticleEmitParams params;
        params.position = Vector3(1, 2, 3);
        params.applyShapeToPosition = c.applyShape;
        ps->Emit(params, 50);
        // One particle could land almost exactly on the given position by chance; with 50 of them,
        // at least one has to move if the shape is used, and none may if it is not.
        bool anyMoved = false;
        for (const Particle& p : ps->particles()) {
            const Vector3 d = p.position - Vector3(1, 2, 3);
            anyMoved |= glm::length(d) > 1e-4f;
            // Half the box of 4 on each axis.
            EXPECT_LE(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}), 2.0f + 1e-4f);
        }
        EXPECT_EQ(anyMoved, c.applyShape) << "space " << static_cast<int>(c.space);
    }
}

TEST(ParticleTest, SpriteModePlaysTheSpritesOfOneTextureInPlace) {
    RenderTestWorld w;
    ParticleSystem* ps = MakeSystem();
    auto sheet = Texture2D::Create(64, 32);
    ps->textureSheetEnabled = true;
    ps->sheetMode = ParticleSystemAnimationMode::Sprites;
    ps->sheetSprites = {Sprite::Create(sheet, {0, 0, 32, 32}), nullptr, Sprite::Create(sheet, {32, 0, 32, 16})};
    const ParticleSheet& frames = ps->sheet();
    EXPECT_EQ(frames.texture(), sheet) << "one texture already: used as it is";
    ASSERT_EQ(frames.frames().size(), 2u) << "entries without a sprite are skipped";
    // The first sprite spans 32 of 64 texels across and all 32 up, giving (0.5, 1). The second
    // starts halfway across and is 16 of 32 high.
    EXPECT_EQ(frames.frames()[0].uvTransform, Vector4(0.5f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(frames.frames()[1].uvTransform, Vector4(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(frames.frames()[1].scale, Vector2(1.0f, 0.5f)) << "keeps the sprite's proportions";

    Particle p;
    p.startLifetime = 1.0f;
    p.remainingLifetime = 1.0f;
    EXPECT_EQ(ps->FrameIndex(p), 0);
    // 0.6 of the life has passed, and 0.6 * 2 frames = 1.2 gives frame 1.
    p.remainingLifetime = 0.4f;
    EXPECT_EQ(ps->FrameIndex(p), 1) << "played over the particle's life";

    ps->sheetCycles = 0.0f;
    // With no cycles the start frame is the only one shown, and it must depend on the particle's
    // seed alone; otherwise the sprite would change while the particle lives.
    ps->sheetRandomStartFrame = true;
    int seen[2] = {0, 0};
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        p.randomSeed = seed;
        p.remainingLifetime = 1.0f;
        const int born = ps->FrameIndex(p);
        p.remainingLifetime = 0.01f;
        EXPECT_EQ(ps->FrameIndex(p), born) << "with no cycles a particle keeps its sprite";
        ++seen[born];
    }
    // Twenty seeds have to reach both sprites, or the random start would always pick the same one.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST(ParticleTest, SpritesOfSeveralTexturesArePackedIntoOne) {
    RenderTestWorld w;
    // Different sizes and proportions, so a mix-up of the two rectangles in the atlas would show.
    auto red = Texture2D::Create(8, 8), blue = Texture2D::Create(4, 12);
    red->Fill({1, 0, 0, 1});
    blue->Fill({0, 0, 1, 1});
    blue->SetPixel(0, 0, {0, 1, 0, 1}); // a green corner, to find the sprite's own texels
    ParticleSystem* ps = MakeSystem();
    ps->textureSheetEnabled = true;
    ps->sheetMode = ParticleSystemAnimationMode::Sprites;
    ps->sheetSprites = {Sprite::Create(red), Sprite::Create(blue)};
    const ParticleSheet& sheet = ps->sheet();
    // Held by its own pointer, so it can still be compared after the sheet is asked for again.
    const std::shared_ptr<Texture2D> atlas = sheet.texture();
    ASSERT_TRUE(atlas);
    EXPECT_NE(atlas, red);
    EXPECT_NE(atlas, blue);
    ASSERT_EQ(sheet.frames().size(), 2u);
    // Maps a position inside one sprite, from 0 to 1, to the atlas by that frame's scale and
    // offset, as drawing a quad would.
    auto sample = [&](int frame, float u, float v) {
        const Vector4 t = sheet.frames()[static_cast<std::size_t>(frame)].uvTransform;
        return atlas->GetPixelBilinear(u * t.x + t.z, v * t.y + t.w);
    };
    EXPECT_EQ(sample(0, 0.5f, 0.5f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(sample(1, 0.5f, 0.5f), (Color{0, 0, 1, 1}));
    // On the 4 by 12 sprite this is 0.4 by 0.24 texels in, short of the first texel's centre at
    // 0.5. Bilinear filtering therefore blends in the neighbours outside the frame, and the result
    // is pure green only if the padding repeats the corner.
    EXPECT_EQ(sample(1, 0.1f, 0.02f), (Color{0, 1, 0, 1})) << "the frame starts at the sprite's first texel";
    EXPECT_EQ(sample(0, 0.0f, 0.0f), (Color{1, 0, 0, 1})) << "edges are padded with the sprite's own colour";
    // The taller side is 1, and the width follows as 4 / 12.
    EXPECT_EQ(sheet.frames()[1].scale, Vector2(4.0f / 12.0f, 1.0f));

    EXPECT_EQ(ps->sheet().texture(), atlas) << "an unchanged list is not packed again";
    ps->sheetSprites.pop_back();
    // With blue gone a single texture is left, so the sprite's own texture is used and no atlas is
    // needed.
    EXPECT_EQ(ps->sheet().texture(), red) << "a change is noticed";
}

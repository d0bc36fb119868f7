/*
 * Exercises four small sound and effect components against real sources, particles and prefabs in
 * a stepped TestWorld. The tests create a source with playOnAwake off, attach the component under
 * test, call it or step the world, and then read the source's clip, pitch, time and playing flag.
 * Sources are stopped by hand between checks, so that a later isPlaying can only come from the
 * call being checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/ParticlesInstantiate.h"
#include "game/audio/PlayAudio.h"
#include "game/audio/RandomSound.h"
#include "game/audio/particleSoundEmit.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::SceneObject;
using engine::SoundClip;
using engine::SoundSource;
using engine::testing::TestWorld;

namespace {
std::shared_ptr<SoundClip> Tone(const std::string& name) {
    // 16000 samples at 8000 per second give two seconds of sound, longer than the half-second
    // steps below, so a clip does not run out during a check.
    return SoundClip::FromSamples(name, std::vector<std::int16_t>(16000, 100), 1, 8000);
}

SoundSource* Source(const std::string& name) {
    auto* s = SceneObject::Create(name)->AddComponent<SoundSource>();
    s->playOnAwake = false;
    return s;
}
} // namespace

TEST(PlayAudioTest, PlaySafePlayAndPlayOnce) {
    TestWorld world;
    SoundSource* s = Source("Speaker");
    auto* p = s->sceneObject().AddComponent<PlayAudio>();
    p->audioSource = s;
    const auto a = Tone("a"), b = Tone("b");

    p->ChangeClipAndPlay(a);
    EXPECT_EQ(s->clip, a);
    EXPECT_TRUE(s->isPlaying());

    s->Stop();
    // ChangeClip stores the clip in the component and leaves the source alone: the source still
    // holds a, which makes SafePlay refuse, until Play hands b over.
    p->ChangeClip(b);
    p->SafePlay(); // the source holds another clip: nothing
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip, a);
    p->Play();
    EXPECT_EQ(s->clip, b);
    world.StepSeconds(0.5);
    // A restart would set the time back to zero, so comparing it with the position reached after
    // half a second tells a restart from a call that did nothing.
    const float position = s->time();
    p->SafePlay(); // already playing: not restarted
    EXPECT_FLOAT_EQ(s->time(), position);
    s->Stop();
    p->ChangeClipAndSafePlay(b);
    EXPECT_TRUE(s->isPlaying());

    s->Stop();
    p->OnlyPlayOnce(a);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    // The clip was already played once, so the second request is refused even though the source is
    // stopped. RemoveOnlyPlayOnceProtection clears that memory.
    p->OnlyPlayOnce(a);
    EXPECT_FALSE(s->isPlaying());
    p->RemoveOnlyPlayOnceProtection();
    p->OnlyPlayOnce(a);
    EXPECT_TRUE(s->isPlaying());
}

TEST(RandomSoundTest, DrawsEveryClipOfThePoolAndNothingElse) {
    TestWorld world;
    SoundSource* s = Source("Speaker");
    auto* r = s->sceneObject().AddComponent<RandomSound>();
    r->audioSource = s;
    r->ChangeAudioClipAndPlay(); // empty pool: nothing
    EXPECT_FALSE(s->isPlaying());
    r->audioClipPool = {Tone("a"), Tone("b"), Tone("c")};
    std::set<std::string> drawn;
    // With three equally likely clips, the chance that 60 draws miss one of them is about 3 ×
    // (2/3)^60, far below one in a billion, so the set comparison does not depend on luck.
    for (int i = 0; i < 60; ++i) {
        r->ChangeAudioClipAndPlay();
        ASSERT_TRUE(s->clip);
        drawn.insert(s->clip->name());
        EXPECT_TRUE(s->isPlaying());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
}

TEST(ParticleSoundEmitTest, OneSoundPerFrameWhenTheCountChanges) {
    TestWorld world;
    SceneObject* fx = SceneObject::Create("Fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    // With emission off, the particle count rises only through Emit, which lets the test choose
    // the frame of a birth.
    ps->emissionEnabled = false;
    ps->startLifetime = 0.3f;
    SoundSource* birth = Source("Birth");
    SoundSource* death = Source("Death");
    birth->clip = Tone("birth");
    death->clip = Tone("death");
    auto* emit = fx->AddComponent<particleSoundEmit>();
    emit->PS = ps;
    emit->OnBirthSound = birth;
    emit->OnDeathSound = death;
    // The count goes from zero to zero in this first frame, so no sound is due.
    world.Step();
    EXPECT_FALSE(birth->isPlaying());

    ps->Emit(5);
    world.Step();
    EXPECT_TRUE(birth->isPlaying());
    EXPECT_FALSE(death->isPlaying());
    EXPECT_GE(birth->pitch, emit->lowPitchRange);
    EXPECT_LE(birth->pitch, emit->highPitchRange);
    // The component keeps the last count it saw and compares it with the current one in the next
    // frame; five births at once still make a single change.
    EXPECT_EQ(emit->_numberOfParticles, 5);

    // Stopping the source makes a wrongly repeated birth sound visible in the next frame, where
    // the count stays at five.
    birth->Stop();
    world.Step(); // no change
    EXPECT_FALSE(birth->isPlaying());

    // The lifetime is 0.3 s, so after 0.5 s the count has dropped from five to zero, which
    // triggers the death sound and not the birth sound.
    world.StepSeconds(0.5); // they all die
    EXPECT_TRUE(death->isPlaying());
    EXPECT_FALSE(birth->isPlaying());
    EXPECT_EQ(emit->_numberOfParticles, 0);
}

TEST(ParticleSoundEmitTest, PitchStaysInItsRange) {
    TestWorld world;
    SceneObject* fx = SceneObject::Create("Fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionEnabled = false;
    SoundSource* birth = Source("Birth");
    birth->clip = Tone("birth");
    auto* emit = fx->AddComponent<particleSoundEmit>();
    emit->PS = ps;
    emit->OnBirthSound = birth;
    emit->OnDeathSound = Source("Death");
    emit->lowPitchRange = 0.8f;
    emit->highPitchRange = 1.2f;
    // Both start values lie outside 0.8 to 1.2 on the far side, so the first pitch read replaces
    // them.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 40; ++i) {
        // One more particle before the step changes the count, which makes the component draw a
        // new pitch.
        ps->Emit(1);
        world.Step();
        lowest = std::min(lowest, birth->pitch);
        highest = std::max(highest, birth->pitch);
    }
    EXPECT_GE(lowest, 0.8f);
    EXPECT_LE(highest, 1.2f);
    // A fixed pitch would pass the two range checks; a spread above 0.1 out of the possible 0.4
    // shows that it varies.
    EXPECT_GT(highest - lowest, 0.1f);
}

TEST(ParticlesInstantiateTest, MakesOneSquaredUpCopyAtTheOrigin) {
    TestWorld world;
    auto prefab = std::make_shared<engine::Prefab>();
    prefab->path = "Fx/Sparkle";
    // The prefab has its own offset and tilt, so a copy that kept them would fail the checks for a
    // zero position and rotation.
    prefab->root = nlohmann::json::parse(R"({ "name": "Sparkle", "position": [3, 4, 5], "euler": [40, 0, 0] })");
    SceneObject* holder = SceneObject::Create("Holder");
    holder->transform().setEulerAngles({0, 90, 30});
    // The holder is inactive while the component is added, so prefabFX can be set before
    // activation makes the copy.
    holder->SetActive(false);
    auto* pi = holder->AddComponent<ParticlesInstantiate>();
    pi->prefabFX = prefab;
    holder->SetActive(true);
    ASSERT_TRUE(pi->fxObj);
    EXPECT_EQ(pi->fxObj->parentObject(), holder);
    const engine::Vector3 local = pi->fxObj->transform().localPosition();
    EXPECT_FLOAT_EQ(local.x + local.y + local.z, 0.0f);
    // Angles may come back just below 360 instead of slightly negative: 359.5 is half a degree
    // from zero and has to pass.
    auto withinADegree = [](float angle) { return angle <= 1.001f || angle >= 358.999f; };
    const engine::Vector3 euler = pi->fxObj->transform().eulerAngles();
    EXPECT_TRUE(withinADegree(euler.x) && withinADegree(euler.y) && withinADegree(euler.z))
        << euler.x << " " << euler.y << " " << euler.z;

    // Switching off and on again must reuse the first copy; a second one would raise the child
    // count to 2.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(holder->transform().childCount(), 1);
}

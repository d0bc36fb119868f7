/*
 * Checks how a GameStateAudio component fades a looping sound in and out as the shared GameMode
 * changes. The fixture puts the sound source and the component on one scene object, and the tests
 * alternate mode changes with stepped time, then read the source's volume and playing flag. The
 * component starts at the first step, not when it is added, so the mode in force at that step
 * decides how it begins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "game/audio/GameStateAudio.h"
#include "game/board/GameMode.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using S = GameMode::States;
using engine::testing::TestWorld;

namespace {
struct GameStateAudioTest : ::testing::Test {
    void SetUp() override {
        GameMode::instance().ChangeState(S::PlayMode);
        engine::SceneObject* o = engine::SceneObject::Create("Music");
        source = o->AddComponent<engine::SoundSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = 0.6f;
        // 8000 mono samples at 8000 per second last one second, so looping is what keeps isPlaying
        // true in the longer waits below.
        source->clip = engine::SoundClip::FromSamples("music", std::vector<std::int16_t>(8000, 100), 1, 8000);
        audio = o->AddComponent<GameStateAudio>();
        audio->audioSource = source;
        audio->stateEnable = S::PlayMode;
        audio->stateDisable = S::EditMode;
    }
    TestWorld world;
    engine::SoundSource* source = nullptr;
    GameStateAudio* audio = nullptr;
};
} // namespace

TEST_F(GameStateAudioTest, FadesInOverASecondWhenStartingInItsMode) {
    world.Step();
    EXPECT_FLOAT_EQ(audio->initialVolume, 0.6f);
    EXPECT_TRUE(source->isPlaying());
    // The full volume 0.6 has to be captured before the fade drives the source's volume down, or
    // there would be no level to climb back to.
    EXPECT_LT(source->volume, 0.1f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(source->volume, 0.3f, 0.06f); // half way along the smoothstep
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(audio->enabled());
}

TEST_F(GameStateAudioTest, FadesOutInHalfASecondOnlyForItsDisableMode) {
    world.StepSeconds(1.2);
    GameMode::instance().ChangeState(S::PaintMode); // another mode: unchanged
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_TRUE(source->isPlaying());

    GameMode::instance().ChangeState(S::PlayMode);
    world.StepSeconds(1.2);
    GameMode::instance().ChangeState(S::EditMode);
    // The component has to stay enabled while the sound goes quiet, since the fade still needs its
    // updates.
    EXPECT_TRUE(audio->enabled()); // it never switches itself off
    world.StepSeconds(0.25);
    EXPECT_GT(source->volume, 0.1f);
    EXPECT_LT(source->volume, 0.5f);
    world.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(GameStateAudioTest, ANewModeChangeReplacesTheRunningFade) {
    world.StepSeconds(1.2);
    GameMode::instance().ChangeState(S::EditMode);
    world.StepSeconds(0.2);
    // 0.2 s into a 0.5 s fade the volume is still above zero, so the next change interrupts a fade
    // that is under way.
    const float midway = source->volume;
    GameMode::instance().ChangeState(S::PlayMode); // fade back in from where it was
    world.StepSeconds(1.1);
    EXPECT_GT(midway, 0.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(GameStateAudioTest, StartingInTheDisableModeStaysSilent) {
    // This comes before the first step, so the component starts in its disable mode and has no
    // earlier fade to finish.
    GameMode::instance().ChangeState(S::EditMode);
    world.StepSeconds(1.0);
    EXPECT_FALSE(source->isPlaying());
    GameMode::instance().ChangeState(S::PlayMode);
    world.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

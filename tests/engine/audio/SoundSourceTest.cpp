// Playing-state timing of SoundSource on the silent output: the state every
// output shares, since it follows the game clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundListener.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/ToneClip.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Frames are 1/60 s: the clip lasts 30 frames at pitch 1. A state change is
// checked one frame before and one after it is due.
constexpr double kClipSeconds = 0.5;
// Must stay equal to kClipSeconds divided by kFrame: 0.5 s at 60 frames per second.
constexpr int kClipFrames = 30;
constexpr double kFrame = TestWorld::kFrame;

class SoundSourceTest : public ::testing::Test {
protected:
    SoundSourceTest() {
        // Selects the silent output explicitly, so that the tests do not depend on any other
        // choice of output.
        world.engine().GetOrAddSystem<AudioSystem>().Open({AudioSystem::Backend::Null});
        source = SceneObject::Create("Speaker")->AddComponent<SoundSource>();
        source->clip = testing::MakeTone(kClipSeconds);
    }

    TestWorld world;
    // Not owned by the fixture; it dangles once a test has destroyed the object and stepped the
    // world.
    SoundSource* source = nullptr;
};

struct TimingCase {
    const char* name;
    float pitch;
    float timeScale;
    // Equals kClipFrames / (pitch * timeScale): pitch 2 gives 15 frames, and time scale 0.5 gives
    // 60.
    int playingFrames; // frames the clip reads as playing
    friend void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }
};

class SoundSourceTimingTest : public SoundSourceTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SoundSourceTimingTest, PlaysForLengthOverPitchOfGameTime) {
    const TimingCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    source->pitch = c.pitch;
    source->Play();
    ASSERT_TRUE(source->isPlaying());

    world.Step(c.playingFrames - 1);
    EXPECT_TRUE(source->isPlaying());
    // The time is a position in the clip, not elapsed time. At pitch 2, 14 frames have moved it to
    // about 0.467 s.
    EXPECT_NEAR(source->time(), (c.playingFrames - 1) * kFrame * c.pitch * c.timeScale, 1e-4);

    // Steps over the exact end, where rounding in the summed frame times could decide the result
    // either way.
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
    // A clip that ran out reads as rewound, not as standing at its end.
    EXPECT_EQ(source->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundSourceTimingTest,
                         ::testing::Values(TimingCase{"NormalPitch", 1.0f, 1.0f, kClipFrames},
                                           TimingCase{"DoublePitchHalvesDuration", 2.0f, 1.0f, kClipFrames / 2},
                                           TimingCase{"HalfPitchDoublesDuration", 0.5f, 1.0f, kClipFrames * 2},
                                           TimingCase{"HalfTimeScaleDoublesDuration", 1.0f, 0.5f, kClipFrames * 2}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SoundSourceTest, PauseHoldsThePositionUntilUnPause) {
    source->Play();
    world.Step(12);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float held = source->time();
    EXPECT_NEAR(held, 12 * kFrame, 1e-4);

    // Twice the length of the clip, so a position that still advanced during the pause would have
    // run out.
    world.Step(60);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), held);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    // Brings the total played to 29 frames, and the two steps below to 31. The 60 paused frames do
    // not count.
    world.Step(kClipFrames - 12 - 1);
    EXPECT_TRUE(source->isPlaying());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundSourceTest, LoopKeepsPlayingAndWrapsTheTime) {
    source->loop = true;
    source->Play();
    // 99 frames are 1.65 s, or three whole passes and 0.15 s, which is the 9 frames expected
    // below.
    world.Step(3 * kClipFrames + 9);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 9 * kFrame, 1e-4);

    // Turning the loop off lets the current pass finish.
    source->loop = false;
    // Continues the fourth pass from frame 9 to frame 29, just before its end.
    world.Step(kClipFrames - 9 - 1);
    EXPECT_TRUE(source->isPlaying());
    world.Step(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundSourceTest, StopRewindsAndUnPauseDoesNotRestart) {
    source->Play();
    world.Step(12);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // UnPause resumes only a paused source. The step that follows would reveal a start delayed
    // until the next frame.
    source->UnPause();
    world.Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SoundSourceTest, PlayStartsOverWhetherPlayingOrPaused) {
    source->Play();
    world.Step(18);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    // 36 frames have passed since the first Play, more than the clip's 30, so only a real restart
    // is still playing.
    world.Step(18);
    EXPECT_TRUE(source->isPlaying()) << "the restart must last a whole clip";

    source->Pause();
    // Play on a paused source begins again at zero; it does not resume from the held 0.3 s.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SoundSourceTest, SetTimeSeeksWhilePlayingOnly) {
    source->Play();
    source->setTime(0.4f);
    EXPECT_FLOAT_EQ(source->time(), 0.4f);
    // Seeking to 0.4 s leaves 0.1 s, which is 6 frames, so the seventh is past the end.
    world.Step(7);
    EXPECT_FALSE(source->isPlaying());

    // The source has finished by now, so the seek is ignored and is not kept for a later Play.
    source->setTime(0.3f);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SoundSourceTest, GivingAnotherClipStopsPlaying) {
    source->Play();
    world.Step();
    // The new clip has the same content but is another object, which is enough to count as a
    // change.
    source->clip = testing::MakeTone(kClipSeconds);
    // Holds at once, before a frame has run.
    EXPECT_FALSE(source->isPlaying());
    world.Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(SoundSourceTest, PlayWithoutClipDoesNothing) {
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // A missing clip is ignored silently, unlike playing while disabled, which logs a warning.
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Warning), 0u);
}

TEST_F(SoundSourceTest, DisablingStopsAndADisabledSourceRefusesToPlay) {
    source->Play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Exactly one warning, from the Play call; disabling a playing source logs none.
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Warning, "cannot play while disabled"), 1u);
}

TEST_F(SoundSourceTest, PlayOnAwakeStartsEachTimeTheSourceIsEnabled) {
    SceneObject* object = SceneObject::Create("Jukebox");
    // Deactivated before the component is added, so that the clip is in place when the source is
    // first enabled. playOnAwake is left at its default.
    object->SetActive(false);
    auto* jukebox = object->AddComponent<SoundSource>();
    jukebox->clip = testing::MakeTone(kClipSeconds);
    object->SetActive(true);
    EXPECT_TRUE(jukebox->isPlaying());

    // Moves the position off zero, so the check at the end proves a fresh start.
    world.Step();
    object->SetActive(false);
    EXPECT_FALSE(jukebox->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(jukebox->isPlaying());
    EXPECT_EQ(jukebox->time(), 0.0f);
}

TEST_F(SoundSourceTest, DestroyingAPlayingSourceIsSafe) {
    source->Play();
    // Destruction waits for the end of the frame. The first step removes this extra source and the
    // whole object, and the second runs a frame without them.
    Object::Destroy(source->sceneObject().AddComponent<SoundSource>());
    Object::Destroy(&source->sceneObject());
    world.Step(2);
    SUCCEED();
}

TEST_F(SoundSourceTest, ASecondListenerIsReported) {
    SceneObject::Create("Ears")->AddComponent<SoundListener>();
    // A single listener must not trigger the warning.
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Warning, "sound listeners"), 0u);
    SceneObject::Create("More ears")->AddComponent<SoundListener>();
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Warning, "2 sound listeners"), 1u);
}

TEST(AudioOptionsTest, EnvironmentSelectsTheOutput) {
    struct Case {
        const char* backend;
        const char* file;
        AudioSystem::Backend expected;
    };
    // Both an unset variable and an unknown word such as loud select the Null output.
    const Case cases[] = {{nullptr, nullptr, AudioSystem::Backend::Null},
                          {"null", nullptr, AudioSystem::Backend::Null},
                          {"device", nullptr, AudioSystem::Backend::Device},
                          {"file", "/tmp/x.wav", AudioSystem::Backend::File},
                          {"loud", nullptr, AudioSystem::Backend::Null}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backend ? c.backend : "(unset)");
        // The last argument overwrites the value left by the previous case. A null case has to
        // unset the variable, since setenv needs a string.
        c.backend ? setenv("WM_AUDIO", c.backend, 1) : unsetenv("WM_AUDIO");
        c.file ? setenv("WM_AUDIO_FILE", c.file, 1) : unsetenv("WM_AUDIO_FILE");
        const AudioSystem::Options options = AudioSystem::Options::FromEnvironment();
        EXPECT_EQ(options.backend, c.expected);
        EXPECT_EQ(options.path.string(), c.file ? c.file : "");
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit these
    // settings.
    unsetenv("WM_AUDIO");
    unsetenv("WM_AUDIO_FILE");
}

} // namespace
} // namespace engine

/*
 * Checks the shared sound player, which hands each clip to the next source in a ring and fades an
 * earlier copy when the same clip is played again. AudioLink::Play is static and reaches the live
 * link through its instance, which exists only after the first world step. The fixture therefore
 * leaves that step to each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "game/audio/AudioLink.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::SoundClip;
using engine::SoundSource;
using engine::testing::TestWorld;

namespace {
// The samples are a constant value, since only the length matters: 2 seconds at 8000 per second
// make 16000 samples, longer than any wait in these tests.
std::shared_ptr<SoundClip> Tone(const std::string& name, float seconds = 2.0f) {
    const int rate = 8000;
    return SoundClip::FromSamples(name, std::vector<std::int16_t>(static_cast<std::size_t>(rate * seconds), 100), 1,
                                  rate);
}

struct AudioLinkTest : ::testing::Test {
    // The main source gets its volume before the link's first step, as the other sources are
    // expected to play at that volume too.
    void SetUp() override {
        engine::SceneObject* o = engine::SceneObject::Create("AudioLink");
        main = o->AddComponent<SoundSource>();
        main->playOnAwake = false;
        main->volume = mainVolume;
        link = o->AddComponent<AudioLink>();
    }
    TestWorld world;
    float mainVolume = 0.8f;
    SoundSource* main = nullptr;
    AudioLink* link = nullptr;
};
} // namespace

TEST_F(AudioLinkTest, PlaysNothingBeforeItStarts) {
    AudioLink::Play(Tone("early"));
    EXPECT_FALSE(main->isPlaying());
    EXPECT_FALSE(AudioLink::instance());
    world.Step();
    EXPECT_EQ(AudioLink::instance(), link);
    AudioLink::Play(nullptr); // no clip: ignored
    EXPECT_FALSE(link->_lastAudio);
}

// Twenty sources are added to the main one, which comes last, so the 21st sound (index 20) uses it
// and the 22nd returns to the first.
TEST_F(AudioLinkTest, RingOf21SourcesEndsWithTheMainOneAndWraps) {
    world.Step();
    ASSERT_EQ(link->_audios.size(), 21u);
    EXPECT_EQ(link->_audios.back().get(), main);
    EXPECT_EQ(link->sceneObject().GetComponents<SoundSource>().size(), 21u);

    std::vector<SoundSource*> used;
    for (int i = 0; i < 22; ++i) {
        auto clip = Tone("c" + std::to_string(i));
        AudioLink::Play(clip);
        used.push_back(link->_lastAudio.get());
        EXPECT_EQ(used.back()->clip, clip);
        EXPECT_FLOAT_EQ(used.back()->volume, mainVolume);
        EXPECT_TRUE(used.back()->isPlaying());
    }
    EXPECT_EQ(used[20], main);
    EXPECT_EQ(used[21], used[0]); // the 22nd cuts off the oldest
    for (int i = 0; i < 20; ++i) EXPECT_NE(used[static_cast<std::size_t>(i)], used[static_cast<std::size_t>(i + 1)]);
}

// The bounds fit a fade of about 3 per second: near 0.4 after 0.2 seconds and finished by 0.4. The
// last step may overshoot, hence the check for zero or below.
TEST_F(AudioLinkTest, RepeatFadesTheEarlierCopyInAboutAThirdOfASecond) {
    main->volume = 1.0f;
    world.Step();
    link->_backupVolume = 1.0f;
    auto pop = Tone("pop");
    AudioLink::Play(pop);
    SoundSource* first = link->_lastAudio.get();
    AudioLink::Play(pop);
    SoundSource* second = link->_lastAudio.get();
    ASSERT_NE(first, second);
    EXPECT_FLOAT_EQ(second->volume, 1.0f);
    world.StepSeconds(0.2);
    EXPECT_GT(first->volume, 0.0f);
    EXPECT_LT(first->volume, 0.6f);
    world.StepSeconds(0.2);
    EXPECT_LE(first->volume, 0.0f);
    EXPECT_FLOAT_EQ(second->volume, 1.0f);
}

TEST_F(AudioLinkTest, DifferentClipDoesNotFade) {
    world.Step();
    AudioLink::Play(Tone("a"));
    SoundSource* first = link->_lastAudio.get();
    AudioLink::Play(Tone("b"));
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(first->volume, mainVolume);
}

// Two plays of pop and twenty other clips make 22, so the ring is back at the source being faded.
// That fade has to be dropped on reuse, or it would silence the new clip.
TEST_F(AudioLinkTest, ReusedSourceIsNotFadedByItsOldSound) {
    world.Step();
    auto pop = Tone("pop");
    AudioLink::Play(pop);
    SoundSource* faded = link->_lastAudio.get();
    AudioLink::Play(pop); // starts fading `faded`
    for (int i = 0; i < 20; ++i) AudioLink::Play(Tone("other" + std::to_string(i)));
    ASSERT_EQ(link->_lastAudio.get(), faded); // taken again by the 22nd sound
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(faded->volume, mainVolume);
}

// The quality guard at steady frame rates, and the frame-rate readout.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/PostProcess.h"
#include "game/camera/FPS.h"
#include "game/camera/FPSPostProcess.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::LogLevel;
using engine::QualitySettings;
using engine::testing::TestWorld;

namespace {

// Fragments of the error messages, counted later in the log; together they cover both kinds of
// step the guard reports.
constexpr const char* kPostOff = "removing post processing";
constexpr const char* kLowered = "down quality settings to";

// The quality level is static state that outlives a test, so it is set to high both before and
// after each one; otherwise a lowered level would leak into the next test.
struct QualityGuardTest : ::testing::Test {
    void SetUp() override {
        QualitySettings::SetQualityLevel(QualitySettings::kHigh);
        engine::SceneObject* camera = engine::SceneObject::Create("Camera");
        effect = camera->AddComponent<engine::PostProcess>();
        guard = camera->AddComponent<FPSPostProcess>();
        guard->obj = effect;
    }
    void TearDown() override { QualitySettings::SetQualityLevel(QualitySettings::kHigh); }

    /// Runs frames of `fps` for `seconds`.
    void RunAt(float fps, double seconds) {
        // The simulated clock moves by exact frame times, so 1.5 s at 20 fps is about 30 steps of
        // 0.05 s, however fast the machine is.
        const double frame = 1.0 / fps;
        for (double t = 0.0; t < seconds; t += frame) world.engine().Step(frame);
    }

    TestWorld world;
    engine::PostProcess* effect = nullptr;
    FPSPostProcess* guard = nullptr;
};

// The effect survives the first 7 s and is gone by 8.5 s. Another 20 s at the same rate must
// neither lower the quality nor end the watch.
TEST_F(QualityGuardTest, AtTwentyFramesTheEffectGoesAfterTheWaitAndTheQualityStays) {
    RunAt(20, 7.0); // the 5 s wait, then the smoothed rate settles below 25
    EXPECT_TRUE(effect->enabled());
    RunAt(20, 1.5);
    EXPECT_FALSE(effect->enabled());
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "FPS too low wth "), 1u);
    RunAt(20, 20.0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kHigh) << "20 is not below 15";
    EXPECT_FALSE(guard->finished());
}

// Checkpoints lie at 9, 14 and 19.5 s: effect removed, medium quality, low quality.
TEST_F(QualityGuardTest, AtTenFramesTheQualityStepsDownToTheLowestAndTheWatchEnds) {
    RunAt(10, 9.0);
    ASSERT_FALSE(effect->enabled());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kHigh);
    RunAt(10, 5.0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kMedium);
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, "down quality settings to 1"), 1u);
    RunAt(10, 5.5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kLow);
    EXPECT_TRUE(guard->finished());
    // One removal plus two quality steps make three messages, so no step was reported twice.
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error, kPostOff) + TestWorld::LogCount(LogLevel::Error, kLowered), 3u);
}

// Each dip lasts only about 12 frames. The timer must be back at exactly zero at the end, so
// separate dips don't add up.
TEST_F(QualityGuardTest, AShortDipTriggersNothing) {
    struct Case {
        const char* name;
        float fps;
        double seconds;
    };
    const Case run[] = {{"good start", 60, 6}, {"dip", 10, 1.2}, {"good again", 60, 3}, {"dip", 10, 1.2},
                        {"good again", 60, 3}};
    for (const Case& c : run) RunAt(c.fps, c.seconds);
    EXPECT_TRUE(effect->enabled());
    EXPECT_EQ(TestWorld::LogCount(LogLevel::Error), 0u);
    EXPECT_EQ(guard->timeSinceBelowLimit(), 0.0f);
}

TEST(FPSReadout, TheLabelShowsMillisecondsAndFramesPerSecond) {
    struct Case {
        float seconds;
        const char* label;
    };
    // 1 / 0.0123 is 81.3, shown as 81. Zero seconds must read 0 fps instead of dividing by zero.
    const Case cases[] = {{0.0123f, "12.3 ms (81 fps)"}, {1.0f / 60.0f, "16.7 ms (60 fps)"}, {0.0f, "0.0 ms (0 fps)"}};
    for (const Case& c : cases) EXPECT_EQ(FPS::Label(c.seconds), c.label);
}

} // namespace

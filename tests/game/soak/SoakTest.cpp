// The game scene played for a long time with seeded random touches, keys and
// mode switches at a small size: no error is logged, nothing leaks (the
// sanitizer build checks at exit) and the resident size stays flat once
// warmed up. Labelled "soak": run with ./test soak, not by default.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/StateDump.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "game/board/GameMode.h"
#include "game/ui/GameProgram.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

using engine::InputEvent;
using engine::KeyCode;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kFrames = 100'000;
constexpr int kWarmUpFrames = 10'000;
constexpr int kSampleFrames = 10'000; // resident size measured this often after warm-up
constexpr std::int64_t kMegabyte = engine::testing::ResidentMemory::kMegabyte;
constexpr std::array kKeys = {KeyCode::P,      KeyCode::E,      KeyCode::G,     KeyCode::Space,  KeyCode::N,
                              KeyCode::Q,      KeyCode::R,      KeyCode::Plus,  KeyCode::Minus,  KeyCode::Alpha1,
                              KeyCode::Alpha3, KeyCode::Alpha5, KeyCode::Alpha8, KeyCode::Alpha9};

// One finger that goes down, moves and lifts (or is cancelled) at random,
// and a key pressed now and then; the same seed gives the same session.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed) : random_(seed) {}

    std::vector<InputEvent> NextFrame() {
        std::vector<InputEvent> events;
        if (releaseKey_) {
            events.push_back(InputEvent::KeyUp(*releaseKey_));
            releaseKey_.reset();
        } else if (Chance(0.01)) {
            releaseKey_ = kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(random_)];
            events.push_back(InputEvent::KeyDown(*releaseKey_));
        }
        if (!down_ && Chance(0.05)) {
            down_ = true;
            events.push_back(InputEvent::TouchDown(0, Point()));
        } else if (down_ && Chance(0.08)) {
            down_ = false;
            events.push_back(Chance(0.1) ? InputEvent::TouchCancel(0, Point()) : InputEvent::TouchUp(0, Point()));
        } else if (down_ && Chance(0.6)) {
            events.push_back(InputEvent::TouchMove(0, Point()));
        }
        return events;
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    engine::ScreenPoint Point() {
        return {std::uniform_real_distribution<float>(0.0f, kWidth)(random_),
                std::uniform_real_distribution<float>(0.0f, kHeight)(random_)};
    }

    std::mt19937 random_;
    bool down_ = false;
    std::optional<KeyCode> releaseKey_;
};

TEST(SoakTest, LongRandomPlayLogsNoErrorAndKeepsMemoryFlat) {
    engine::testing::TestWorld world;
    engine::Input::Reset();
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::RenderSettings::ResetToDefaults();
    engine::StateDump::ClearSections();
    engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
    GameProgram::Install();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));

    // Sampled regularly: each sample also empties the sanitizer's quarantine
    // (ResidentMemory.h), which would otherwise hide the program's own use.
    RandomPlayer player(20261225);
    std::int64_t warm = 0;
    std::int64_t peak = 0;
    for (int frame = 1; frame <= kFrames; ++frame) {
        world.input().PushFrame(player.NextFrame());
        world.Step();
        if (frame == kWarmUpFrames) warm = engine::testing::ResidentMemory::Bytes();
        if (frame > kWarmUpFrames && frame % kSampleFrames == 0) peak = std::max(peak, engine::testing::ResidentMemory::Bytes());
    }
    const std::int64_t grown = peak - warm;
    RecordProperty("residentAfterWarmUpMiB", std::to_string(warm / kMegabyte));
    RecordProperty("grownKiB", std::to_string(grown / 1024));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    EXPECT_LT(grown, 16 * kMegabyte) << "warm " << warm / kMegabyte << " MB, grew " << grown / 1024 << " KiB";
    engine::Input::Reset();
    engine::StateDump::ClearSections();
}

} // namespace
} // namespace Marrowick::Wildmere::testing

/*
 * Runs an engine frame by frame on a fixed time step, after the constructor has cleared the log
 * and reseeded Random.
 */
#include "tests/support/TestWorld.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {

TestWorld::TestWorld(std::uint32_t seed) : loop_(engine_, kFrame) {
    Log::setStderrEnabled(false);
    Log::Clear();
    Random::InitState(seed);
    engine_.GetOrAddSystem<InputSystem>().setSource(&input_);
}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames) { loop_.Run(frames); }

void TestWorld::StepSeconds(double seconds) {
    // The 1e-9 absorbs rounding error: a quotient a hair above 6 still runs 6 frames, while 0.11 s
    // (6.6) runs 7.
    Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9)));
}

bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    return loop_.RunUntil(done, maxFrames);
}

std::size_t TestWorld::LogCount(LogLevel level, const std::string& fragment) { return Log::Count(level, fragment); }

} // namespace engine::testing

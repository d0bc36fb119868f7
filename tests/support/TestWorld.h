#pragma once
// TestWorld: a running Engine for one test. It mutes the log's standard
// error output, clears the log, seeds Random, feeds scripted input, and
// steps frames of a fixed length. Make one per test (only one Engine may exist at a time).
#include <functional>
#include <string>

#include "engine/app/HeadlessLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine::testing {

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(std::uint32_t seed = 12345);
    ~TestWorld();

    Engine& engine() { return engine_; }
    /// The input the frames read (fed to Input by the engine's input system).
    ScriptedInputSource& input() { return input_; }
    /// Runs `frames` frames of kFrame seconds.
    void Step(int frames = 1);
    /// Runs frames until at least `seconds` of unscaled time passed.
    void StepSeconds(double seconds);
    /// Runs frames until `done` holds, at most `maxFrames`; true if it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

    /// Number of log entries at `level` containing `fragment`.
    static std::size_t LogCount(LogLevel level, const std::string& fragment = {});

private:
    Engine engine_;
    ScriptedInputSource input_;
    HeadlessLoop loop_;
};

} // namespace engine::testing

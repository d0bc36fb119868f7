#pragma once
// Time: the game clock, read by game code through static accessors.
// Times are in seconds. `time` is the scaled time at the start of the frame;
// `deltaTime` the scaled length of the frame (capped at kMaxDeltaTime), or
// the fixed step inside FixedUpdate.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kMaxDeltaTime = 0.333;

    static float time();
    static float unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    /// 0 pauses scaled time (and physics); values below 0 are clamped to 0.
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
    static float timeSinceLevelLoad();
    static double timeAsDouble();
};

/// The clock's state, kept by the Engine.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0.0;
    double timeScale = 1.0;
    double levelLoadTime = 0.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;

    void BeginFrame(double frameSeconds);
};

} // namespace engine

#pragma once
// Clips made in code for the audio tests: a sine tone with short ramps.
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine::testing {

/// A mono sine of `hz` lasting `seconds`, peak `amplitude` (0..1 of full scale).
inline std::shared_ptr<SoundClip> MakeTone(double seconds, double hz = 440.0, int rate = 8000,
                                           double amplitude = 0.5) {
    const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
    const double ramp = 0.005 * rate;
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double edge = std::min({1.0, i / ramp, (frames - 1 - i) / ramp});
        const double value = amplitude * edge * std::sin(2.0 * std::numbers::pi * hz * i / rate);
        samples[i] = static_cast<std::int16_t>(std::lround(value * 32767.0));
    }
    return SoundClip::FromSamples("tone", std::move(samples), 1, rate);
}

} // namespace engine::testing

#pragma once
// MasterSound: turns a raw mix into the 16-bit samples that are written:
// the final gentle low-pass, edge fades for one-shot sounds, normalisation
// to the mastering peak and rounding.
#include <cstdint>
#include <span>
#include <vector>

#include "app/tools/soundgen/SoundBank.h"

namespace soundgen {

enum class Ending {
    OneShot,  ///< starts and ends in silence
    Loop,     ///< its end runs on into its start
};

/// Seconds of the fade-in and fade-out a one-shot sound gets at its edges.
inline constexpr double kEdgeFadeInSeconds = 0.002;
inline constexpr double kEdgeFadeOutSeconds = 0.010;

/// Empty when `mix` is silent (nothing to normalise).
std::vector<std::int16_t> MasterSound(std::span<const float> mix, const Mastering& mastering, Ending ending);

} // namespace soundgen

#pragma once
// Random: the one shared seeded generator. Integer ranges exclude the upper
// bound, float ranges include it. `--seed` (or InitState) makes runs
// reproducible.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    /// min <= result < max; returns min when max <= min.
    static int Range(int min, int max);
    /// min <= result <= max.
    static float Range(float min, float max);
    /// 0 <= result <= 1.
    static float value();
    /// A point in the disc of radius 1.
    static Vector2 insideUnitCircle();
};

} // namespace engine

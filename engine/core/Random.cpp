/*
 * Draws all values from one shared generator, so results depend on the seed and on the order of
 * calls.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}
} // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 random bits over [0, 1] inclusive, so both ends can come out.
    const float unit = static_cast<float>(Generator()() >> 8) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * unit;
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, 6.2831853f);
    // The square root spreads points evenly by area: a quarter of them fall within radius 0.5, as
    // sqrt(0.25) = 0.5.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

} // namespace engine

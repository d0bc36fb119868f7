#pragma once
// SeededRandom: the generator's own random numbers (SplitMix64), so the
// jitter of repeated shapes is the same on every machine and every run
// (the standard library's distributions may differ between libraries).
#include <cstddef>
#include <cstdint>

namespace spritegen {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    /// A stream for part `index` of something seeded with `seed`: streams of
    /// neighbouring parts do not overlap in practice.
    static SeededRandom For(std::uint64_t seed, std::uint64_t index) {
        SeededRandom mixer(seed ^ (index * 0xD1B54A32D192ED03ull));
        return SeededRandom(mixer.Next());
    }

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// Uniform within low..high.
    double Uniform(double low, double high) {
        const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
        return low + (high - low) * unit;
    }

    /// Uniform within 0..n-1; n > 0.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t state_;
};

} // namespace spritegen

#include "app/tools/soundgen/LayerRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// tanh(k sin x) / tanh(k): a square with rounded edges whose harmonics fall
// off fast, so it reads as "square" without the buzz of a hard one.
constexpr double kSoftSquareDrive = 2.5;
// Noise is band-limited to [centre / kNoiseBandWidth, centre].
constexpr double kNoiseBandWidth = 4.0;

// splitmix64: tiny, seedable and identical everywhere (std distributions are not).
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : state_(seed) {}
    double Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0;
    }

private:
    std::uint64_t state_;
};

double OnePoleCoefficient(double cutoffHz, int sampleRate) {
    return 1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate);
}

double Interpolate(Glide glide, double from, double to, double u) {
    switch (glide) {
    case Glide::Linear: return from + (to - from) * u;
    case Glide::Exponential: return from * std::pow(to / from, u);
    case Glide::Smooth: return from * std::pow(to / from, u * u * (3.0 - 2.0 * u));
    }
    return from;
}

// Pitch at position p (0..1) through breakpoints spread evenly over the layer.
double PitchAt(const Layer& layer, double p) {
    const std::size_t segments = layer.pitch.size() - 1;
    if (segments == 0) return layer.pitch.front();
    const double x = std::clamp(p, 0.0, 1.0) * static_cast<double>(segments);
    const std::size_t k = std::min(static_cast<std::size_t>(x), segments - 1);
    return Interpolate(layer.glide, layer.pitch[k], layer.pitch[k + 1], x - static_cast<double>(k));
}

double Triangle(double phase) { return 1.0 - 4.0 * std::abs(phase - 0.5); }

class Oscillator {
public:
    Oscillator(Wave wave, int sampleRate, std::uint64_t seed)
        : wave_(wave), sampleRate_(sampleRate), noise_(seed) {}

    // One sample at frequency `hz`, then advance.
    double Next(double hz) {
        double value = 0.0;
        switch (wave_) {
        case Wave::Sine: value = std::sin(kTwoPi * phase_); break;
        case Wave::Triangle: value = Triangle(phase_); break;
        case Wave::SoftSquare:
            value = std::tanh(kSoftSquareDrive * std::sin(kTwoPi * phase_)) / std::tanh(kSoftSquareDrive);
            break;
        case Wave::Noise: value = NextNoise(hz); break;
        }
        phase_ += hz / sampleRate_;
        phase_ -= std::floor(phase_);
        return value;
    }

private:
    // White noise through a band of two one-pole filters, scaled back to about
    // the loudness of a sine so layer gains mean the same for every wave.
    double NextNoise(double hz) {
        const double high = OnePoleCoefficient(hz, sampleRate_);
        const double low = OnePoleCoefficient(hz / kNoiseBandWidth, sampleRate_);
        const double white = noise_.Next();
        upper_ += high * (white - upper_);
        lower_ += low * (white - lower_);
        return 0.5 * std::sqrt((2.0 - high) / high) * (upper_ - lower_);
    }

    Wave wave_;
    int sampleRate_;
    double phase_ = 0.0;
    NoiseSource noise_;
    double upper_ = 0.0;
    double lower_ = 0.0;
};

// sin² rise: no corner at either end of the attack.
double AttackCurve(double u) {
    const double s = std::sin(0.5 * std::numbers::pi * u);
    return s * s;
}

double HeldLevel(const Envelope& e, double t) {
    if (t < e.attack) return AttackCurve(t / e.attack);
    if (t < e.attack + e.decay) {
        const double rest = 1.0 - (t - e.attack) / e.decay;
        return e.sustain + (1.0 - e.sustain) * rest * rest;
    }
    return e.sustain;
}

} // namespace

double EnvelopeLevel(const Envelope& envelope, double t, double length) {
    if (t < 0.0 || t >= length) return 0.0;
    const double releaseStart = std::max(0.0, length - envelope.release);
    if (t < releaseStart) return HeldLevel(envelope, t);
    const double rest = 1.0 - (t - releaseStart) / (length - releaseStart);
    return HeldLevel(envelope, releaseStart) * rest * rest;
}

void RenderLayer(const Layer& layer, const LayerPlacement& at, std::span<float> out) {
    if (out.empty()) return;
    const auto count = static_cast<std::size_t>(std::llround(at.length * at.sampleRate));
    const double lowpass = layer.lowpassHz > 0.0 ? OnePoleCoefficient(layer.lowpassHz, at.sampleRate) : 1.0;
    const double gain = layer.gain * at.gain;
    Oscillator oscillator(layer.wave, at.sampleRate, at.seed);
    double filtered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t index = at.offset + i;
        if (at.wrap) {
            index %= out.size();
        } else if (index >= out.size()) {
            break;
        }
        const double t = static_cast<double>(i) / at.sampleRate;
        const double vibrato = std::exp2(layer.vibrato.depth / 12.0 * std::sin(kTwoPi * layer.vibrato.rate * t));
        const double tremolo = 1.0 - layer.tremolo.depth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremolo.rate * t));
        const double hz = at.baseHz * PitchAt(layer, t / at.length) * vibrato;
        const double sample = oscillator.Next(hz) * EnvelopeLevel(layer.envelope, t, at.length) * tremolo * gain;
        filtered += lowpass * (sample - filtered);
        out[index] += static_cast<float>(filtered);
    }
}

} // namespace soundgen

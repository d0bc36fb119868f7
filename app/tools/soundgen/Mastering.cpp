#include "app/tools/soundgen/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kFullScale = 32767.0;
// Below this peak a mix counts as silent.
constexpr double kSilentPeak = 1e-9;

// One-pole low-pass. A loop is filtered as a circle: a first pass settles
// the filter on the loop's end, so the real pass starts where the loop ends
// and the seam stays smooth.
void LowPass(std::vector<double>& signal, const Mastering& mastering, Ending ending) {
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * mastering.lowpassHz / mastering.sampleRate);
    double state = 0.0;
    if (ending == Ending::Loop) {
        for (double x : signal) state += a * (x - state);
    }
    for (double& x : signal) {
        state += a * (x - state);
        x = state;
    }
}

// Raised-cosine ramps: exactly 0 on the first and last sample, no corner.
void FadeEdges(std::vector<double>& signal, int sampleRate) {
    const auto ramp = [](double u) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(u, 0.0, 1.0)); };
    const double fadeIn = kEdgeFadeInSeconds * sampleRate;
    const double fadeOut = kEdgeFadeOutSeconds * sampleRate;
    const std::size_t n = signal.size();
    for (std::size_t i = 0; i < n; ++i) {
        signal[i] *= ramp(static_cast<double>(i) / fadeIn) * ramp(static_cast<double>(n - 1 - i) / fadeOut);
    }
}

} // namespace

std::vector<std::int16_t> MasterSound(std::span<const float> mix, const Mastering& mastering, Ending ending) {
    std::vector<double> signal(mix.begin(), mix.end());
    LowPass(signal, mastering, ending);
    if (ending == Ending::OneShot) FadeEdges(signal, mastering.sampleRate);
    double peak = 0.0;
    for (double x : signal) peak = std::max(peak, std::abs(x));
    if (peak < kSilentPeak) return {};
    const double scale = std::pow(10.0, mastering.peakDb / 20.0) / peak * kFullScale;
    std::vector<std::int16_t> out(signal.size());
    std::transform(signal.begin(), signal.end(), out.begin(),
                   [scale](double x) { return static_cast<std::int16_t>(std::lround(x * scale)); });
    return out;
}

} // namespace soundgen

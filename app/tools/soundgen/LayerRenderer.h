#pragma once
// RenderLayer: synthesises one layer (oscillator, pitch glide, envelope,
// vibrato, tremolo, own low-pass) and adds it into a mono buffer.
#include "app/tools/soundgen/SoundBank.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace soundgen {

/// Where and how one layer sounds.
struct LayerPlacement {
    int sampleRate = 44100;  ///< hertz
    double baseHz = 1.0;     ///< the layer's pitch breakpoints are multiplied by this
    double length = 0.0;     ///< seconds the layer lasts, envelope release included
    std::size_t offset = 0;  ///< first sample in the buffer
    bool wrap = false;       ///< past the buffer's end, continue at its start (loops); else stop
    double gain = 1.0;       ///< multiplies the layer's own gain
    std::uint64_t seed = 0;  ///< noise seed
};

/// Adds the layer into `out`. Deterministic: the same inputs add the same samples.
void RenderLayer(const Layer& layer, const LayerPlacement& at, std::span<float> out);

/// Envelope level (0..1) at `t` seconds into a layer lasting `length`
/// seconds: release begins at length - release and reaches 0 at length.
double EnvelopeLevel(const Envelope& envelope, double t, double length);

} // namespace soundgen

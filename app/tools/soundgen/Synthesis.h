#pragma once
// RenderEffect / RenderMusic: the raw mix of a sound, before mastering
// (MasterSound). Deterministic: the same description gives the same samples.
#include <vector>

#include "app/tools/soundgen/SoundBank.h"

namespace soundgen {

/// Every layer of `effect`, summed, over its duration (mono, its sample rate).
std::vector<float> RenderEffect(const Effect& effect);

/// One pass of the loop: every track's pattern repeated to fill `music.beats`;
/// notes ringing past the end continue at the start, so the loop is seamless.
std::vector<float> RenderMusic(const Music& music);

} // namespace soundgen

#pragma once
// EncodeWav: a mono 16-bit PCM WAV file in memory (a 44-byte RIFF header
// and the samples, little-endian), byte for byte the same on every machine.
#include <cstdint>
#include <span>
#include <vector>

namespace soundgen {

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate);

} // namespace soundgen

/*
 * Builds the file front to back in one buffer: RIFF header, format chunk, then the data chunk with
 * the samples. ByteWriter splits numbers into bytes by shifting, so the result does not depend on
 * the machine's byte order.
 */
#include "app/tools/soundgen/WavEncoder.h"

#include <string_view>

namespace soundgen {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFormatChunkBytes = 16;
// 4 + (8 + 16) + 8 = 36. The RIFF size leaves out its own tag and size field, the 8 bytes added
// back in the reserve.
constexpr std::uint32_t kHeaderBytesAfterSize = 36; // "WAVE", the format chunk, the data chunk's header

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Tag(std::string_view tag) {
        for (char c : tag) out_.push_back(static_cast<std::uint8_t>(c));
    }
    void U16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v & 0xFFFF));
        U16(static_cast<std::uint16_t>(v >> 16));
    }

private:
    std::vector<std::uint8_t>& out_;
};

} // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    const std::uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytesAfterSize + 8 + dataBytes);
    ByteWriter w(bytes);
    w.Tag("RIFF");
    w.U32(kHeaderBytesAfterSize + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(kFormatChunkBytes);
    w.U16(kPcmFormat);
    w.U16(kChannels);
    w.U32(rate);
    // Bytes per second: 44100 samples of 2 bytes make 88200.
    w.U32(rate * blockAlign);
    w.U16(blockAlign);
    w.U16(kBitsPerSample);
    w.Tag("data");
    w.U32(dataBytes);
    // The cast keeps the bit pattern, so -1 is written as FF FF.
    for (std::int16_t s : samples) w.U16(static_cast<std::uint16_t>(s));
    return bytes;
}

} // namespace soundgen

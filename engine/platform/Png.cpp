#include "engine/platform/Png.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

// Only the PNG reader is compiled in, with internal linkage, so no other
// module's copy of stb can clash with this one and no other format's decoder
// is reachable from downloaded bytes.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {

// The decoder itself refuses sides over twice the largest cap a caller can
// ask; below that, Decode refuses with the real sides.
static_assert(STBI_MAX_DIMENSIONS == 2 * Png::kMaxTextureSide);

constexpr int kChannels = 4;
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::size_t RowBytes(int width) { return static_cast<std::size_t>(width) * kChannels; }

// Copies rows in reverse order: the file is top-down, PngImage bottom-up.
void CopyFlipped(const std::uint8_t* source, int width, int height, std::uint8_t* target) {
    const std::size_t rowBytes = RowBytes(width);
    for (int y = 0; y < height; ++y) {
        std::memcpy(target + rowBytes * static_cast<std::size_t>(height - 1 - y),
                    source + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }
}

std::optional<PngImage> Fail(std::string* failureReason, std::string reason) {
    if (failureReason) *failureReason = std::move(reason);
    return std::nullopt;
}

void AppendToVector(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The decoder sizes its buffer for image data from each chunk's declared
// length before reading it, so a few bytes can claim gigabytes. Every chunk
// (length, type, data, checksum) must lie inside the file, and image data
// chunks must hold something. The empty string when they do, else why not.
std::string ChunkProblem(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kChunkHeader = 8; // length and type
    constexpr std::size_t kChunkOverhead = 12; // and the checksum after the data
    std::size_t at = kSignature.size();
    while (bytes.size() - at >= kChunkHeader) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (bytes.size() - at < kChunkOverhead || length > bytes.size() - at - kChunkOverhead) {
            return "the " + type + " chunk runs past the end of the file";
        }
        if (type == "IDAT" && length == 0) return "an empty IDAT chunk";
        if (type == "IEND") return {};
        at += kChunkOverhead + length;
    }
    return {};
}

} // namespace

std::optional<PngImage> Png::Decode(std::span<const std::uint8_t> bytes, std::string* failureReason, int maxSide) {
    if (bytes.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin())) {
        return Fail(failureReason, "not a PNG file");
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return Fail(failureReason, "PNG file too large");
    }
    if (const std::string problem = ChunkProblem(bytes); !problem.empty()) {
        return Fail(failureReason, "damaged PNG file: " + problem);
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    // The header alone says how big the picture is; checking it first keeps
    // a tiny file from claiming gigabytes of pixels.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channelsInFile)) {
        return Fail(failureReason, std::string("damaged PNG file: ") + stbi_failure_reason());
    }
    if (width > maxSide || height > maxSide) {
        return Fail(failureReason, "PNG picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                       " pixels, larger than " + std::to_string(maxSide) + " a side");
    }

    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channelsInFile, kChannels);
    if (!decoded) return Fail(failureReason, std::string("damaged PNG file: ") + stbi_failure_reason());
    PngImage image{width, height, std::vector<std::uint8_t>(RowBytes(width) * static_cast<std::size_t>(height))};
    CopyFlipped(decoded, width, height, image.pixels.data());
    stbi_image_free(decoded);
    return image;
}

std::vector<std::uint8_t> Png::Encode(const PngImage& image) {
    if (image.width < 1 || image.height < 1 ||
        image.pixels.size() != RowBytes(image.width) * static_cast<std::size_t>(image.height)) {
        return {};
    }
    std::vector<std::uint8_t> topDown(image.pixels.size());
    CopyFlipped(image.pixels.data(), image.width, image.height, topDown.data());
    std::vector<std::uint8_t> file;
    const int rowBytes = static_cast<int>(RowBytes(image.width));
    if (!stbi_write_png_to_func(&AppendToVector, &file, image.width, image.height, kChannels, topDown.data(),
                                rowBytes)) {
        return {};
    }
    return file;
}

} // namespace engine

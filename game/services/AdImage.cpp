/*
 * Checks a picture's declared size from its first bytes and only then decodes it into a texture.
 * Decode goes through Acceptable, which goes through DeclaredSize, so data with a wrong header or
 * size does not reach the decoder.
 */
#include "game/services/AdImage.h"

#include <array>
#include <algorithm>

#include "engine/platform/Png.h"
#include "engine/render/Texture2D.h"
#include "game/services/AdsData.h"

namespace Marrowick::Wildmere {

namespace {
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 4> kHeaderChunk{'I', 'H', 'D', 'R'};
// Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
constexpr std::size_t kHeaderEnd = 24;

// The caller must make sure four bytes exist from `at`. The bytes 0, 0, 2, 0 give 512.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}
} // namespace

std::optional<AdImage::Size> AdImage::DeclaredSize(std::span<const std::uint8_t> bytes) {
    // The length test comes first because the comparisons, and the size reads after them, go as
    // far as byte 23.
    if (bytes.size() < kHeaderEnd || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) ||
        !std::equal(kHeaderChunk.begin(), kHeaderChunk.end(), bytes.begin() + 12)) {
        return std::nullopt;
    }
    return Size{BigEndian(bytes, 16), BigEndian(bytes, 20)};
}

bool AdImage::Acceptable(std::span<const std::uint8_t> bytes) {
    const std::optional<Size> size = DeclaredSize(bytes);
    constexpr auto kMax = static_cast<std::uint32_t>(AdsData::kMaxImageSide);
    // A side of 0 is refused, and a side of exactly kMax still passes.
    return size && size->width >= 1 && size->height >= 1 && size->width <= kMax && size->height <= kMax;
}

std::shared_ptr<engine::Texture2D> AdImage::Decode(std::span<const std::uint8_t> bytes, std::string* reason) {
    if (!Acceptable(bytes)) {
        // `reason` may be null here; when given, it is set before the null texture is returned.
        if (reason) *reason = "not a PNG picture of at most " + std::to_string(AdsData::kMaxImageSide) + " pixels a side";
        return nullptr;
    }
    std::optional<engine::PngImage> image = engine::Png::Decode(bytes, reason);
    if (!image) return nullptr;
    auto texture = engine::Texture2D::FromImage(*image);
    texture->setFilterMode(engine::FilterMode::Bilinear);
    return texture;
}

} // namespace Marrowick::Wildmere

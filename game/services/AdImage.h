#pragma once
// AdImage: pictures from the cross-promotion server, decoded defensively.
// A PNG's declared size is read from its header first; pictures whose sides
// exceed AdsData::kMaxImageSide (or that are not PNG files) are refused
// before any pixel memory is taken.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {
class Texture2D;
}

namespace Marrowick::Wildmere {

class AdImage {
public:
    struct Size {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    /// The width and height a PNG file's header declares, or nullopt when
    /// `bytes` do not start like a PNG file.
    static std::optional<Size> DeclaredSize(std::span<const std::uint8_t> bytes);
    /// True when `bytes` are a PNG file of acceptable declared size.
    static bool Acceptable(std::span<const std::uint8_t> bytes);
    /// The picture as a bilinear texture, or null with `reason` set.
    static std::shared_ptr<engine::Texture2D> Decode(std::span<const std::uint8_t> bytes, std::string* reason);
};

} // namespace Marrowick::Wildmere

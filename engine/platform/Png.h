#pragma once
// Png: PNG files to and from PngImage (8-bit RGBA, rows bottom-up, see
// PngImage.h). Any PNG colour type and bit depth is read and converted to
// RGBA8; writing always produces an RGBA8 PNG.
//
// Both operations work on memory only, touch no shared state and log
// nothing, so any thread may call them; callers report failures with their
// own context (the file name, the address).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/PngImage.h"

namespace engine {

class Png {
public:
    /// Largest width or height accepted, in pixels, for textures read from
    /// files and for pictures downloaded from outside.
    static constexpr int kMaxTextureSide = 4096;
    static constexpr int kMaxDownloadSide = 2048;

    /// The picture in `bytes`, or nullopt when they are not a PNG file (or a
    /// damaged one, or one with a side over `maxSide`: refused from the
    /// header, before any pixel memory is taken; `maxSide` is at most
    /// kMaxTextureSide). `failureReason`, when
    /// given, receives a short English reason on failure.
    static std::optional<PngImage> Decode(std::span<const std::uint8_t> bytes, std::string* failureReason = nullptr,
                                          int maxSide = kMaxTextureSide);

    /// The PNG file of `image`. Empty when the image is malformed (a side < 1,
    /// or pixels not width * height * 4 bytes).
    static std::vector<std::uint8_t> Encode(const PngImage& image);
};

} // namespace engine

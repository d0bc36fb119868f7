#pragma once
// PngImage: a decoded picture, 8-bit RGBA, as Png reads and writes it.
//
// Rows run bottom-up, as the engine's textures do: pixels[0..3] is the
// bottom-left pixel, row y starts at pixels[y * width * 4]. Png turns the
// file's top-down rows around on read and on write.
#include <cstdint>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0;  // pixels, >= 0
    int height = 0; // pixels, >= 0
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, R G B A per pixel
};

} // namespace engine

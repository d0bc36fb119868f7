#pragma once
// How a texture is sampled: filtering between texels and wrapping outside
// the 0..1 coordinate range.

namespace engine {

enum class FilterMode {
    Point,    // nearest texel: crisp pixels (paint maps, pixel art)
    Bilinear, // blend of the four nearest texels
};

enum class WrapMode {
    Repeat, // the texture tiles
    Clamp,  // the edge texels stretch outwards
};

} // namespace engine

#pragma once
// Glyph: one rasterised character in a font's atlas, at one pixel size.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

struct Glyph {
    Rect uv;               // in the atlas texture, 0..1
    Vector2 size{0, 0};    // bitmap size, pixels
    Vector2 bearing{0, 0}; // from the pen on the baseline to the bitmap's top-left, pixels (y up)
    float advance = 0.0f;  // pen movement, pixels
};

} // namespace engine

#pragma once
// Rect: an axis-aligned rectangle given by its bottom-left corner and its
// size. The unit is the caller's (pixels for sprites and screens, 0..1 for
// viewports and texture coordinates).
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the bottom-left edges, exclusive of the top-right ones.
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

} // namespace engine

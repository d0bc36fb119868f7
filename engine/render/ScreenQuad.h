#pragma once
// ScreenQuad: one textured, coloured quad of the interface, in screen pixels
// (origin bottom-left).
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Material;
class Texture;

struct ScreenQuad {
    /// Bottom-left, bottom-right, top-right, top-left (before any rotation).
    Vector2 corners[4];
    /// Texture coordinates 0..1 mapped onto the corners.
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    Color color{};
    /// Null: white. Must stay alive until the draw list is drawn.
    Texture* texture = nullptr;
    /// Null: the default interface material ("UI/Default").
    Material* material = nullptr;
};

} // namespace engine

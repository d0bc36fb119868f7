#pragma once
// MaterialValue: one named property of a material or a shader default —
// float, int, colour, vector, or a texture with its offset and scale.
#include <memory>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct TextureProperty {
    std::shared_ptr<Texture> texture; // null samples white
    Vector2 offset{0, 0};            // added to uv after scaling
    Vector2 scale{1, 1};             // tiling
    bool operator==(const TextureProperty&) const = default;
};

using MaterialValue = std::variant<float, int, Color, Vector4, TextureProperty>;

} // namespace engine

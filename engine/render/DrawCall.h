#pragma once
// The render device's vocabulary: ids of device resources, the vertex and
// instance layouts every shader reads, and one instanced draw call.
//
// Vertex inputs (GLSL layout locations): 0 position, 1 normal, 2 tangent,
// 3 uv, 4 uv2, 5 colour; per instance: 6..9 model matrix columns,
// 10 instance colour, 11 uv transform (xy scale, zw offset).
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"
#include "engine/render/RenderState.h"

namespace engine {

/// A resource made by a render device; 0 is "none".
using DeviceId = std::uint32_t;

struct DeviceVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector4 tangent{1, 0, 0, 1};
    Vector2 uv{0, 0};
    Vector2 uv2{0, 0};
    Color color{};
};

struct InstanceData {
    Matrix4 model{1.0f};
    Color color{};                     // multiplies the material colour
    Vector4 uvTransform{1, 1, 0, 0};   // uv * xy + zw (sprite-sheet frames)
};

struct UniformValue {
    std::string_view name;
    std::variant<float, int, Vector4, Matrix4> value;
};

/// A sampler uniform and the device texture bound to it.
struct TextureBinding {
    std::string_view name;
    DeviceId texture = 0;
};

struct DrawCall {
    DeviceId program = 0;
    DeviceId mesh = 0;
    std::uint32_t firstIndex = 0; // into the mesh's index buffer
    std::uint32_t indexCount = 0; // a multiple of 3
    RenderState state;
    std::span<const UniformValue> uniforms;
    std::span<const TextureBinding> textures;
    std::span<const InstanceData> instances; // at least one
};

} // namespace engine

#pragma once
// RenderState: the fixed-function settings a shader draws with (blending,
// depth and face culling), and the render queues that order drawing.
#include <cstdint>

namespace engine {

enum class BlendMode {
    Opaque,        // no blending
    Alpha,         // src * a + dst * (1 - a)
    Additive,      // src * a + dst
    Premultiplied, // src + dst * (1 - a)
};

enum class CullMode { Back, Front, Off };

enum class DepthTest { LessEqual, Always };

struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    bool operator==(const RenderState&) const = default;
};

/// Render queues: lower draws first. Queues above kLastOpaque are drawn back
/// to front (transparent), the others grouped by material.
namespace queue {
constexpr int kBackground = 1000;
constexpr int kGeometry = 2000;
constexpr int kAlphaTest = 2450;
constexpr int kLastOpaque = 2500;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
} // namespace queue

} // namespace engine

/*
 * A few sine waves are summed per pixel into a height and its two slopes; the slopes become a
 * packed normal and the height goes into alpha. The result depends only on the size, so equal
 * sizes give equal pixels.
 */
#include "game/camera/WaterNormalMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace Marrowick::Wildmere {
namespace {

// One sine wave across the texture. The wave counts are integers because a fraction would leave a
// seam at the edge; opposite signs tilt the wave the other way. The phase is in radians.
struct Ripple {
    int wavesX;
    int wavesY;
    float amplitude;
    float phase;
};

// Few, soft ripples: the look is a calm pond, not a sea.
constexpr std::array<Ripple, 4> kRipples{{{2, 1, 0.35f, 0.0f}, {-1, 3, 0.25f, 1.3f}, {4, -3, 0.12f, 2.1f}, {5, 6, 0.06f, 0.7f}}};

} // namespace

std::shared_ptr<engine::Texture2D> MakeWaterNormalMap(int size) {
    // Keeps the divisions by size below away from zero.
    size = std::clamp(size, 1, 1024);
    auto texture = engine::Texture2D::Create(size, size);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float tau = 2.0f * std::numbers::pi_v<float>;
    // The amplitudes add up to 0.78, the largest height possible, so dividing by it keeps alpha
    // within 0..1.
    float heightSpan = 0.0f;
    for (const Ripple& r : kRipples) heightSpan += r.amplitude;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by size, not size - 1, means the last column is not a copy of the first
            // when the texture repeats.
            const float u = static_cast<float>(x) / static_cast<float>(size);
            const float v = static_cast<float>(y) / static_cast<float>(size);
            float height = 0.0f, dx = 0.0f, dy = 0.0f;
            for (const Ripple& r : kRipples) {
                const float angle = tau * (static_cast<float>(r.wavesX) * u + static_cast<float>(r.wavesY) * v) + r.phase;
                height += r.amplitude * std::sin(angle);
                // Slopes per texture width, scaled down so the normals stay gentle.
                dx += r.amplitude * std::cos(angle) * static_cast<float>(r.wavesX) * 0.08f;
                dy += r.amplitude * std::cos(angle) * static_cast<float>(r.wavesY) * 0.08f;
            }
            // The normal of a height field leans against its slope. Flat water gives (0, 0, 1),
            // stored as (0.5, 0.5, 1).
            const engine::Vector3 n = glm::normalize(engine::Vector3(-dx, -dy, 1.0f));
            pixels[static_cast<std::size_t>(y * size + x)] =
                engine::Color{n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, height / heightSpan * 0.5f + 0.5f};
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

} // namespace Marrowick::Wildmere

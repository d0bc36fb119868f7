#pragma once

namespace engine {

/// Padding inside a layout group, canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

} // namespace engine

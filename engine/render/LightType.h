#pragma once

namespace engine {

/// Lights the renderer knows. Only one directional light is used per frame.
enum class LightType { Directional };

} // namespace engine

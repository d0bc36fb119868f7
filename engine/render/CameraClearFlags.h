#pragma once
// What a camera clears before it draws.

namespace engine {

enum class CameraClearFlags {
    Skybox,     // the sky material of RenderSettings (background colour without one), and depth
    SolidColor, // the camera's background colour, and depth
    Depth,      // depth only: draws over the cameras before it
    Nothing,    // nothing
};

} // namespace engine

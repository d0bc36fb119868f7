#pragma once
// RenderSettings: scene-wide lighting — the ambient colour and the sky
// material drawn behind cameras that clear to the sky (shader
// "Skybox/Gradient": "_Color" at the top, "_Color2" at the horizon).
//
// The settings belong to the scene: when a scene has loaded (the render
// system calls ResetForLoadedScene from its scene-loaded listener), the
// values the new scene set while it was being built (its objects' Awake)
// stay and the others return to the defaults, so one scene's ambient and sky
// never carry over into the next. ResetToDefaults resets everything (tests).
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Material;

class RenderSettings {
public:
    static Color ambientLight();
    static void setAmbientLight(const Color& color);
    /// May be null: cameras then clear to their background colour.
    static const std::shared_ptr<Material>& skybox();
    static void setSkybox(std::shared_ptr<Material> material);
    /// Ambient (0.45, 0.47, 0.52), no sky.
    static void ResetToDefaults();
    /// Keeps what the scene just loaded set while it was built; resets the rest.
    static void ResetForLoadedScene();
};

} // namespace engine

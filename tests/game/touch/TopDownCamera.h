#pragma once
// The main camera of the touch and painting tests: orthographic, 50 units
// above the origin looking straight down (screen up = world +z), on an
// 800 x 600 screen.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Marrowick::Wildmere::testing {

inline engine::Camera* MakeTopDownCamera() {
    engine::Screen::SetResolution(800, 600);
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().setPosition({0, 50, 0});
    eye->transform().setEulerAngles({90, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20.0f;
    return camera;
}

} // namespace Marrowick::Wildmere::testing

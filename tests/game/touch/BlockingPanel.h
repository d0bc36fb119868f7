#pragma once
// An interface panel over the middle of the screen, with the event system
// that tells the touch code a pointer is over it.
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Marrowick::Wildmere::testing {

/// A `side` x `side` canvas-unit image centred on the screen; returns it.
inline engine::Image* AddBlockingPanel(float side) {
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = engine::SceneObject::Create("Panel", &canvas->transform());
    panel->AddComponent<engine::RectTransform>()->SetAnchoredRect({0.5f, 0.5f}, {0, 0}, {side, side});
    return panel->AddComponent<engine::Image>();
}

} // namespace Marrowick::Wildmere::testing

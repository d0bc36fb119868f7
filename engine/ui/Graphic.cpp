/*
 * Supplies the RectTransform a drawn component relies on, adding one when absent, and combines its
 * colour with the tint. Awake calls rectTransform() just for that side effect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() {
    RectTransform* rect = GetComponent<RectTransform>();
    return rect ? *rect : *sceneObject().AddComponent<RectTransform>();
}

Color Graphic::drawnColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

} // namespace engine

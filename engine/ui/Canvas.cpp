/*
 * Maps canvas units to screen pixels and keeps the canvas registered with UiSystem while it is
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::currentScaleFactor() const {
    // The floor keeps size() from dividing by zero.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-3f);
    float refW = std::max(referenceResolution.x, 1.0f), refH = std::max(referenceResolution.y, 1.0f);
    // Blending in log space makes 0.5 the geometric middle of the two fits.
    float logW = std::log2(static_cast<float>(Screen::width()) / refW);
    float logH = std::log2(static_cast<float>(Screen::height()) / refH);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // On a 1600x600 screen with an 800x600 reference, logW is 1 and logH is 0: match 0 gives 2, 1
    // gives 1, and 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vector2 Canvas::size() const {
    float s = currentScaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

void Canvas::OnEnable() { UiSystem::Get().Add(*this); }

void Canvas::OnDisable() {
    if (UiSystem* system = UiSystem::Find()) system->Remove(*this);
}

} // namespace engine

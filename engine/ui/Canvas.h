#pragma once
// Canvas: the root of an interface drawn over the screen. Its children are
// RectTransform elements laid out against the canvas rectangle, drawn in
// sibling order (later siblings on top), after every camera.
//
// Scaling: with ScaleWithScreenSize the canvas is sized so that the
// reference resolution fits the screen, matching the width (0), the height
// (1) or a log-blend between them (matchWidthOrHeight). Canvases draw in
// order of sortingOrder (then creation); higher ones are on top.
//
// Usual order: SceneObject::Create("Canvas") -> AddComponent<Canvas>() ->
// children with RectTransform + Image/Text/Button -> an EventSystem in the
// scene routes touches to them.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasScaleMode.h"

namespace engine {

class Canvas final : public Behaviour {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    /// Canvas units that fill the screen (ScaleWithScreenSize), > 0.
    Vector2 referenceResolution{800.0f, 600.0f};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
    /// Pixels per unit (ConstantPixelSize), > 0.
    float scaleFactor = 1.0f;

    /// Screen pixels per canvas unit now.
    float currentScaleFactor() const;
    /// The canvas size in canvas units (the screen divided by the scale).
    Vector2 size() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

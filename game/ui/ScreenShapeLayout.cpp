/*
 * Places one interface element from two stored shapes, picked by comparing the screen's height
 * with its width. Enabling lays it out at once; after that each update compares the current shape
 * with applied_ and calls Apply() again when they differ.
 */
#include "game/ui/ScreenShapeLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Screen.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Marrowick::Wildmere {

using ScreenShapeLayoutShape = ScreenShapeLayout::Shape;
WM_REFLECT_RECORD(ScreenShapeLayoutShape, t.Field("anchorMin", &ScreenShapeLayout::Shape::anchorMin);
                  t.Field("anchorMax", &ScreenShapeLayout::Shape::anchorMax);
                  t.Field("pivot", &ScreenShapeLayout::Shape::pivot);
                  t.Field("anchoredPosition", &ScreenShapeLayout::Shape::anchoredPosition);
                  t.Field("sizeDelta", &ScreenShapeLayout::Shape::sizeDelta);
                  t.Field("cellSize", &ScreenShapeLayout::Shape::cellSize);
                  t.Field("columns", &ScreenShapeLayout::Shape::columns););
WM_REFLECT_COMPONENT(ScreenShapeLayout, engine::Behaviour, t.Field("landscape", &ScreenShapeLayout::landscape);
                     t.Field("portrait", &ScreenShapeLayout::portrait););

// The comparison is strict, so a square screen counts as landscape: 800 wide and 800 high gives
// false, 800 wide and 801 high gives true.
bool ScreenShapeLayout::IsPortrait() { return engine::Screen::height() > engine::Screen::width(); }

void ScreenShapeLayout::Apply(bool portraitShape) {
    const Shape& shape = portraitShape ? portrait : landscape;
    // Recorded before the component lookups, so an object without a RectTransform or a grid also
    // counts as laid out and Update() does not call Apply() again on each frame.
    applied_ = portraitShape ? Applied::Portrait : Applied::Landscape;
    if (auto* rect = sceneObject().GetComponent<engine::RectTransform>()) {
        rect->anchorMin = shape.anchorMin;
        rect->anchorMax = shape.anchorMax;
        rect->pivot = shape.pivot;
        rect->anchoredPosition = shape.anchoredPosition;
        rect->sizeDelta = shape.sizeDelta;
    }
    auto* grid = sceneObject().GetComponent<engine::GridLayoutGroup>();
    if (!grid || shape.columns <= 0) return;
    grid->cellSize = shape.cellSize;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = shape.columns;
}

// Applies without looking at applied_, so shape values changed since the last layout take effect
// when the component is enabled again.
void ScreenShapeLayout::OnEnable() { Apply(IsPortrait()); }

void ScreenShapeLayout::Update() {
    const Applied now = IsPortrait() ? Applied::Portrait : Applied::Landscape;
    if (now != applied_) Apply(now == Applied::Portrait);
}

} // namespace Marrowick::Wildmere

/*
 * Gathers the children a layout may move and converts top-left offsets into anchored positions for
 * the derived groups.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*>& LayoutGroup::LayoutChildren() {
    std::vector<RectTransform*>& out = children_;
    out.clear();
    for (const auto& child : sceneObject().children()) {
        if (child->destroying() || !child->activeSelf()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) {
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = {width, height};
    // Anchored y points up, hence the minus: a 100 x 40 child with a centred pivot at (10, 20)
    // gets (60, -40).
    child.anchoredPosition = {x + width * child.pivot.x, -(y + height * (1.0f - child.pivot.y))};
}

// Relies on TextAnchor running row by row, three per row: value 5 gives AlignX 1 and AlignY 0.5.
float LayoutGroup::AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float LayoutGroup::AlignY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

} // namespace engine

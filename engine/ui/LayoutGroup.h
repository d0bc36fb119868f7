#pragma once
// LayoutGroup: the base of components that place their object's children
// (the active ones with a RectTransform, in sibling order) inside its
// rectangle. The interface system applies every group once per frame, from
// the canvas down, before drawing and before routing pointers; a group sets
// its children's anchors (to its top-left corner), positions and sizes.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children now.
    virtual void Arrange() = 0;

protected:
    /// The children this group places, in a list the group keeps (valid
    /// until the next call), so arranging every frame allocates nothing.
    std::vector<RectTransform*>& LayoutChildren();
    /// Puts `child` with its top-left corner at (x, y) below and right of
    /// the group's top-left corner, `size` big (canvas units).
    static void Place(RectTransform& child, float x, float y, float width, float height);
    /// 0, 0.5 or 1 for the alignment's column and row (0 = left / top).
    static float AlignX(TextAnchor a);
    static float AlignY(TextAnchor a);

private:
    std::vector<RectTransform*> children_;
};

} // namespace engine

#pragma once
// RectTransform: the rectangle of an interface element inside its parent's
// rectangle (or the canvas). Units are canvas units (screen pixels divided
// by the canvas scale factor).
//
// The anchors (0..1 of the parent's size) fix two points in the parent; the
// element's size is the distance between them plus sizeDelta; its pivot
// (0..1 of its own size) sits at the anchors' pivot-weighted point plus
// anchoredPosition. The object's Transform adds scale (x, y) and rotation
// about z around the pivot, so squash-and-stretch animations work on
// interface elements too.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

#include <array>

namespace engine {

class Canvas;

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Where the element lies: a 2D affine map from its local space (origin
    /// at the pivot, canvas units) to screen pixels, and its rectangle there.
    struct ScreenFrame {
        glm::mat3 toScreen{1.0f};
        Rect rect;

        Vector2 ToScreen(Vector2 local) const { return Vector2(toScreen * glm::vec3(local, 1.0f)); }
        /// Corners of `local` in screen pixels: bottom-left, bottom-right, top-right, top-left.
        std::array<Vector2, 4> Corners(const Rect& local) const {
            return {ToScreen({local.x, local.y}), ToScreen({local.xMax(), local.y}),
                    ToScreen({local.xMax(), local.yMax()}), ToScreen({local.x, local.yMax()})};
        }
    };

    /// The element's rectangle in its own space (origin at the pivot).
    Rect rect() const;
    /// Frame of this element, from the canvas down. An object without a
    /// canvas above it is laid out against the whole screen at scale 1.
    ScreenFrame screenFrame() const;
    /// Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> screenCorners() const;
    /// Axis-aligned bounds of the corners, screen pixels.
    Rect screenRect() const;
    /// Whether `screenPoint` (pixels) lies inside the element.
    bool Contains(Vector2 screenPoint) const;

    /// Sets the anchors to one point and the size (canvas units).
    void SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size);
    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    /// The canvas this element draws on, or null.
    Canvas* canvas() const;
};

} // namespace engine

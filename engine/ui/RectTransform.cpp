/*
 * Works out where an interface element lies on screen by combining anchors, pivot, offset, scale
 * and rotation with the frame of the nearest canvas or element above it. Each query climbs the
 * parents again through FrameFor and screenFrame, so a moved parent is seen at once, at a cost
 * that grows with depth. Corners, bounds and hit tests all derive from that one frame.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
glm::mat3 Translation(Vector2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The columns are the scaled axes after turning, so scale acts before rotation. At 90 degrees with
// scale (2, 1), local (1, 0) lands on (0, 2).
glm::mat3 RotationScale(float degrees, Vector2 scale) {
    float c = std::cos(degrees * math::kDegToRad), s = std::sin(degrees * math::kDegToRad);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

RectTransform::ScreenFrame CanvasFrame(const Canvas& canvas) {
    float s = canvas.currentScaleFactor();
    glm::mat3 scale(1.0f);
    scale[0][0] = s;
    scale[1][1] = s;
    Vector2 size = canvas.size();
    return {scale, {0.0f, 0.0f, size.x, size.y}};
}

RectTransform::ScreenFrame ScreenOnly() {
    return {glm::mat3(1.0f), {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}};
}

// The frame children of `object` are laid out in: its canvas, its rect, or
// (for plain objects between elements) its parent's.
RectTransform::ScreenFrame FrameFor(const SceneObject* object) {
    // Canvas is tested before RectTransform, so an object with both yields the canvas frame.
    for (const SceneObject* o = object; o; o = o->parentObject()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return CanvasFrame(*canvas);
        if (const RectTransform* rect = o->GetComponent<RectTransform>()) return rect->screenFrame();
    }
    return ScreenOnly();
}
} // namespace

RectTransform::ScreenFrame RectTransform::screenFrame() const {
    if (const Canvas* own = GetComponent<Canvas>()) return CanvasFrame(*own);
    ScreenFrame parent = FrameFor(sceneObject().parentObject());
    Vector2 parentMin = parent.rect.min(), parentSize = parent.rect.size();
    Vector2 low = parentMin + parentSize * anchorMin, high = parentMin + parentSize * anchorMax;
    // In a parent 200 wide centred on its pivot, anchors 0 and 1 with sizeDelta -20 give a width
    // of 180 and, at pivot 0.5, a position of -100 + 200 * 0.5 = 0.
    Vector2 size = (high - low) + sizeDelta;
    Vector2 at = low + (high - low) * pivot + anchoredPosition;
    const Transform& t = transform();
    Vector3 scale = t.localScale();
    glm::mat3 local = Translation(at) * RotationScale(t.localEulerAngles().z, {scale.x, scale.y});
    // The rectangle is placed around the pivot at (0, 0), which makes rotation and scale act about
    // the pivot.
    return {parent.toScreen * local, {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}};
}

Rect RectTransform::rect() const { return screenFrame().rect; }

std::array<Vector2, 4> RectTransform::screenCorners() const {
    ScreenFrame f = screenFrame();
    return f.Corners(f.rect);
}

Rect RectTransform::screenRect() const {
    auto corners = screenCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::Contains(Vector2 screenPoint) const {
    ScreenFrame f = screenFrame();
    // A zero scale on either axis flattens the element and leaves no inverse, so it cannot be hit.
    if (std::abs(glm::determinant(f.toScreen)) < 1e-12f) return false;
    Vector2 local(glm::inverse(f.toScreen) * glm::vec3(screenPoint, 1.0f));
    const Rect& r = f.rect;
    return local.x >= r.x && local.y >= r.y && local.x <= r.xMax() && local.y <= r.yMax();
}

void RectTransform::SetAnchoredRect(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

} // namespace engine

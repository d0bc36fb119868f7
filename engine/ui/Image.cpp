/*
 * Emits one textured or plain quad per image: the rectangle is optionally fitted to the sprite's
 * proportions, cut to the fill amount, then turned into screen corners.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// The largest rectangle of the sprite's proportions centred in `r`.
Rect Fit(const Rect& r, const Rect& spriteRect) {
    // Empty sizes return early, which also avoids dividing by zero.
    if (spriteRect.width <= 0 || spriteRect.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio wins: a 50 x 50 sprite in 200 x 100 scales by 2 and sits 50 in from the
    // left.
    float scale = std::min(r.width / spriteRect.width, r.height / spriteRect.height);
    float w = spriteRect.width * scale, h = spriteRect.height * scale;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}
} // namespace

void Image::Populate(ScreenDrawList& list, float alpha) {
    RectTransform::ScreenFrame frame = rectTransform().screenFrame();
    Rect r = frame.rect;
    Rect uv{0, 0, 1, 1};
    if (sprite) {
        uv = sprite->uvRect();
        if (preserveAspect) r = Fit(r, sprite->rect());
    }
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    // Both widths shrink by the same factor, so the picture is cropped and not squeezed.
    r.width *= fill;
    uv.width *= fill;

    ScreenQuad q;
    auto corners = frame.Corners(r);
    std::copy(corners.begin(), corners.end(), q.corners);
    q.uv = uv;
    q.color = drawnColor();
    q.color.a *= alpha;
    q.texture = sprite ? sprite->texture().get() : nullptr;
    q.material = material.get();
    list.Add(q);
}

} // namespace engine

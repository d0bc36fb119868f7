/*
 * Emits one quad covering the element's possibly rotated screen corners, tinted by drawnColor()
 * with the inherited group alpha multiplied in, so fading a group fades the picture too.
 */
#include "engine/ui/RawImage.h"

#include <algorithm>

#include "engine/render/ScreenDrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Populate(ScreenDrawList& list, float alpha) {
    auto corners = rectTransform().screenCorners();
    ScreenQuad q;
    std::copy(corners.begin(), corners.end(), q.corners);
    q.uv = uvRect;
    q.color = drawnColor();
    q.color.a *= alpha;
    q.texture = texture.get();
    q.material = material.get();
    list.Add(q);
}

} // namespace engine

/*
 * Turns an upright rectangle into four corners, counter-clockwise from bottom-left, and appends
 * it; texture and material stay bare pointers that the list does not own.
 */
#include "engine/render/ScreenDrawList.h"

namespace engine {

void ScreenDrawList::AddRect(const Rect& rect, const Color& color, Texture* texture, const Rect& uv,
                             Material* material) {
    ScreenQuad q;
    q.corners[0] = {rect.x, rect.y};
    q.corners[1] = {rect.xMax(), rect.y};
    q.corners[2] = {rect.xMax(), rect.yMax()};
    q.corners[3] = {rect.x, rect.yMax()};
    q.uv = uv;
    q.color = color;
    q.texture = texture;
    q.material = material;
    quads_.push_back(q);
}

} // namespace engine

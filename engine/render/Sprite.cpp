/*
 * Builds sprites that keep their texture and a pixel rectangle fitted to it once, at creation.
 * Texture coordinates are worked out from that rectangle on request.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Log::Error("Sprite::Create: no texture");
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    float x = std::clamp(rect.x, 0.0f, w), y = std::clamp(rect.y, 0.0f, h);
    // Size is limited by what is left after the clamped corner: on a 64 x 64 texture, x 48 with
    // width 32 gives width 16. A negative x moves to 0 without shortening the width.
    sprite->rect_ = {x, y, std::clamp(rect.width, 0.0f, w - x), std::clamp(rect.height, 0.0f, h - y)};
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->name = texture->name;
    sprite->texture_ = std::move(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    // Passing null on keeps the error message in one place.
    if (!texture) return Create(nullptr, {});
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole);
}

// Divides by the texture's current size: {64, 32, 64, 32} on 256 x 128 gives 0.25 for all four.
Rect Sprite::uvRect() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

} // namespace engine

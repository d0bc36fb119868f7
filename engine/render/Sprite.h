#pragma once
// Sprite: a rectangle of a Texture2D with a pivot, drawn by interface images
// (and sized in world units by pixelsPerUnit). Shared asset: hold it by
// std::shared_ptr; it keeps its texture alive.
//
// As a resource: Resources::Load<Sprite>("Icons/star") reads a .json sheet
// frame (SpriteFile.h) or a .png as one sprite of the whole picture.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

class Texture2D;

class Sprite {
public:
    /// `rect` in pixels of `texture` (clamped to it), `pivot` 0..1 inside the
    /// rect (0.5, 0.5 is the centre). Null texture: nullptr and an error.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    /// The whole texture, centred pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// Pixels of the texture.
    const Rect& rect() const { return rect_; }
    /// 0..1 inside rect().
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// rect() in texture coordinates (0..1).
    Rect uvRect() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

} // namespace engine

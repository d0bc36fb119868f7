#pragma once
// RawImage: any texture (a Texture2D, or a RenderTarget a camera draws)
// stretched over its rectangle.
#include <memory>

#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage final : public Graphic {
public:
    /// Null: a solid rectangle of `color`.
    std::shared_ptr<Texture> texture;
    /// The part of the texture shown, in texture coordinates.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Populate(ScreenDrawList& list, float alpha) override;
};

} // namespace engine

#pragma once
// Image: a sprite (or, without one, a plain colour) filling its rectangle.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image final : public Graphic {
public:
    /// Null: a solid rectangle of `color`.
    std::shared_ptr<Sprite> sprite;
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;
    /// 0..1: the part drawn, filling from the left (progress bars).
    float fillAmount = 1.0f;

    void Populate(ScreenDrawList& list, float alpha) override;
};

} // namespace engine

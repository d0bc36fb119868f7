#pragma once
// MakeTexture: just before its first update, fills the Image on its object
// with a screen-sized mask: see-through inside a circle of half the screen's
// height around the centre, opaque white outside it, blended over
// `borderSize` pixels at the rim; the Image is tinted `color`.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
class Texture2D;
} // namespace engine

namespace Marrowick::Wildmere {

class MakeTexture : public engine::Behaviour {
public:
    float borderSize = 3.0f;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    /// The w x h mask (see above).
    static std::shared_ptr<engine::Texture2D> Mask(int width, int height, float borderSize);

protected:
    void Start() override;

private:
    std::shared_ptr<engine::Texture2D> mine;
    std::shared_ptr<engine::Sprite> sprite;
};

} // namespace Marrowick::Wildmere

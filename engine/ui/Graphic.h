#pragma once
// Graphic: the base of interface components that draw (Image, RawImage,
// Text). A graphic needs a RectTransform on its object (one is added at
// Awake when missing) and draws while enabled and active, in the order of
// the interface tree. raycastTarget graphics take pointer events and block
// them for what lies below.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
class RectTransform;
class ScreenDrawList;

class Graphic : public Behaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    /// Null: the default interface material.
    std::shared_ptr<Material> material;

    RectTransform& rectTransform();
    /// Multiplies the colour when drawn; set by buttons for their pressed
    /// and disabled looks (not a setting).
    Color tint() const { return tint_; }
    void setTint(const Color& tint) { tint_ = tint; }
    /// color times tint.
    Color drawnColor() const;

    /// Adds this graphic's quads. `alpha` multiplies the colour's alpha
    /// (canvas-group fades). Called by the interface system each frame.
    virtual void Populate(ScreenDrawList& list, float alpha) = 0;

protected:
    void Awake() override;

private:
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace engine

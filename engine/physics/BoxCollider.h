#pragma once
// BoxCollider: a box-shaped Collider, given by its centre and size in the
// object's local space; the object's scale stretches it. See Collider for
// how colliders follow their objects and take part in physics.
#include "engine/physics/Collider.h"

namespace engine {

struct BoxColliderFields;

class BoxCollider final : public Collider {
public:
    /// Centre of the box in the object's local space (world units before scale).
    const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);
    /// Full size of the box along the object's local axes, before scale.
    /// Negative components count as positive; a zero component makes a
    /// box a thousandth of a unit thick.
    const Vector3& size() const { return size_; }
    void setSize(const Vector3& size);

    Vector3 shapeCenter() const override { return center_; }
    Vector3 shapeSize() const override { return size_; }

private:
    friend struct BoxColliderFields;
    Vector3 center_{0, 0, 0};
    Vector3 size_{1, 1, 1};
};

} // namespace engine

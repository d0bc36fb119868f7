/*
 * Describes the box's private fields for reflection; each setter stores its value before notifying
 * the base class, which marks the shape as changed while a physics proxy exists.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/reflect/Registrar.h"

namespace engine {

struct BoxColliderFields {
    static void Describe(reflect::TypeBuilder<BoxCollider>& t) {
        t.Field("center", &BoxCollider::center_);
        t.Field("size", &BoxCollider::size_);
    }
};
WM_REFLECT_COMPONENT(BoxCollider, Collider, BoxColliderFields::Describe(t););

void BoxCollider::setCenter(const Vector3& center) {
    center_ = center;
    NotifyShapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
    size_ = size;
    NotifyShapeChanged();
}

} // namespace engine

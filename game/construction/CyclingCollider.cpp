/*
 * Position 0 acts as a reset, and the higher positions each add one collider. With three
 * colliders, stepping through 1 and 2 leaves all three enabled, and returning to 0 leaves just the
 * first.
 */
#include "game/construction/CyclingCollider.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CyclingCollider, ICyclingInterraction, t.Field("colliders", &CyclingCollider::colliders););

void CyclingCollider::Prepare() {
    _limitMax = static_cast<int>(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (engine::Collider* c = colliders[i].get()) c->setEnabled(i == 0);
    }
}

void CyclingCollider::PlayIt() {
    if (_currentId >= static_cast<int>(colliders.size())) return;
    if (_currentId != 0) {
        if (engine::Collider* c = colliders[static_cast<std::size_t>(_currentId)].get()) c->setEnabled(true);
        return;
    }
    // Starts at 1 because the first collider is never switched off here.
    for (std::size_t i = 1; i < colliders.size(); ++i) {
        if (engine::Collider* c = colliders[i].get()) c->setEnabled(false);
    }
}

} // namespace Marrowick::Wildmere

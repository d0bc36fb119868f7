/*
 * Adds to the base start, which registers the animal, a single heat map that a repeated Start
 * keeps.
 */
#include "game/agents/IAEntity.h"

#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(IAEntity, IAInterractable, );

void IAEntity::Start() {
    IAInterractable::Start();
    if (!hm_) hm_ = std::make_unique<HeatMap>();
}

} // namespace Marrowick::Wildmere

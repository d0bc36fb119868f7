/*
 * Applies one active state to a list of weakly held objects, passing over null entries.
 */
#include "game/shared/SetObjectsActive.h"

namespace Marrowick::Tools {

void SetObjectsActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

} // namespace Marrowick::Tools

#pragma once
// SetObjectsActive: (de)activates each object of a list in order; entries
// that are absent (never set or destroyed) are skipped.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Marrowick::Tools {

void SetObjectsActive(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active);

} // namespace Marrowick::Tools

/*
 * Turns object references into data and stores assets under the index they were added at.
 */
#include "engine/reflect/WriteContext.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::reflect {

nlohmann::json WriteContext::Reference(const SceneObject* target) const {
    if (!target) return nullptr;
    // Built upwards from the target: Hand under Arm under the root gives "Arm/Hand"; the root
    // itself gives "".
    std::string path;
    for (const SceneObject* o = target; o; o = o->parentObject()) {
        if (o == &root_) return path;
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return {{"instance", target->instanceId()}};
}

std::size_t WriteContext::KeepAsset(std::shared_ptr<void> asset) const {
    liveAssets_.push_back(std::move(asset));
    return liveAssets_.size() - 1;
}

} // namespace engine::reflect

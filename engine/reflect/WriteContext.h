#pragma once
// WriteContext: what field writers need while a live object tree is turned
// back into data (to copy it): the root, so references inside the tree are
// written as paths from it and others as live instance ids.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class SceneObject;
}

namespace engine::reflect {

class WriteContext {
public:
    explicit WriteContext(const SceneObject& root) : root_(root) {}

    /// The data for a reference to `target` (null when absent).
    nlohmann::json Reference(const SceneObject* target) const;
    /// Keeps an asset that has no resource path (made in code) for the copy;
    /// returns its index in liveAssets().
    std::size_t KeepAsset(std::shared_ptr<void> asset) const;
    const std::vector<std::shared_ptr<void>>& liveAssets() const { return liveAssets_; }

private:
    const SceneObject& root_;
    mutable std::vector<std::shared_ptr<void>> liveAssets_;
};

} // namespace engine::reflect

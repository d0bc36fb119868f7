#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) {
        if (!root->destroying()) out.push_back(root.get());
    }
    return out;
}

void Scene::DestroyAll() {
    // Newest roots first, each with the full OnDisable/OnDestroy sequence.
    while (!roots_.empty()) roots_.back()->DestroyNow();
}

} // namespace engine

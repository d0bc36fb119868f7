/*
 * Collects references while objects are being built and turns them into object pointers
 * afterwards. DeferReference queues a JSON value with its resolver; once setRoots has supplied the
 * finished tree, ResolveReferences looks each one up, by path among those roots or by instance id
 * among the engine's live scenes, and hands the result to the resolver.
 */
#include "engine/reflect/ReadContext.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine::reflect {
namespace {
// Depth-first search of object and its descendants; null when none has the id.
SceneObject* FindLive(std::uint64_t id, SceneObject& object) {
    if (object.instanceId() == id) return &object;
    for (const auto& child : object.children()) {
        if (SceneObject* found = FindLive(id, *child)) return found;
    }
    return nullptr;
}

SceneObject* FindLiveById(std::uint64_t id) {
    for (Scene* scene : Engine::current().scenes().scenes()) {
        for (SceneObject* root : scene->GetRootGameObjects()) {
            if (SceneObject* found = FindLive(id, *root)) return found;
        }
    }
    return nullptr;
}
} // namespace

void ReadContext::setRoots(std::vector<SceneObject*> roots, bool sceneRoots) {
    roots_ = std::move(roots);
    sceneRoots_ = sceneRoots;
}

void ReadContext::DeferReference(const nlohmann::json& value, Resolver resolve) {
    // A null reference is dropped and its resolver never runs, so the caller must have cleared its
    // target already, as Codec<Ref<T>>::Read does.
    if (value.is_null()) return;
    pending_.emplace_back(value, std::move(resolve));
}

SceneObject* ReadContext::FindByPath(const std::string& path) const {
    if (!sceneRoots_) {
        if (roots_.empty()) return nullptr;
        if (path.empty() || path == ".") return roots_.front();
        Transform* t = roots_.front()->transform().Find(path);
        return t ? &t->sceneObject() : nullptr;
    }
    // For "Body/Head" head is "Body" and the rest "Head"; without a slash head is the whole path.
    const std::string head = path.substr(0, path.find('/'));
    for (SceneObject* root : roots_) {
        if (root->name() != head) continue;
        if (head.size() == path.size()) return root;
        // When the rest is not found here, the loop goes on, since another root may share the
        // name.
        if (Transform* t = root->transform().Find(path.substr(head.size() + 1))) return &t->sceneObject();
    }
    return nullptr;
}

void ReadContext::ResolveReferences() {
    for (auto& [value, resolve] : pending_) {
        SceneObject* target = nullptr;
        if (value.is_string()) {
            target = FindByPath(value.get<std::string>());
            if (!target) Log::Error(file_ + ": no object at path '" + value.get<std::string>() + "'");
        } else if (value.is_object() && value.contains("instance") && value["instance"].is_number_unsigned()) {
            target = FindLiveById(value["instance"].get<std::uint64_t>());
        } else {
            Log::Error(file_ + ": a reference must be a path, got " + value.dump());
        }
        // Runs even when the lookup failed, with null. A resolver must not defer further
        // references, as growing pending_ would invalidate this loop.
        resolve(target);
    }
    pending_.clear();
}

void ReadContext::ReportFieldError(const std::string& where, const std::string& what) const {
    Log::Error(file_ + ": " + where + ": " + what);
}

} // namespace engine::reflect

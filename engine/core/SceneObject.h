#pragma once
// SceneObject: a named object in a scene, with a tag, a layer (0..31), an
// active flag, a Transform and an ordered list of components. A Scene owns
// its root objects; an object owns its children and its components.
//
// Usual order of calls: SceneObject::Create(name[, parent]) ->
// AddComponent<T>() -> SetActive(...) -> Object::Destroy(obj).
// Pointers returned by queries stay valid until the object or component is
// freed (end of the frame it is destroyed in); keep Ref<T> beyond a call.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

class SceneObject final : public Object {
public:
    /// Creates an active object under `parent`, or as a root of the active
    /// scene. The returned pointer belongs to the scene.
    static SceneObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~SceneObject() override;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    std::string tag = "Untagged";
    /// Layer index 0..31 (names in LayerMask).
    int layer = 0;
    bool CompareTag(std::string_view t) const { return tag == t; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    /// Takes ownership of a component made elsewhere (reflection, cloning).
    Component* AttachComponent(std::unique_ptr<Component> component);

    /// Components in creation order, including ones being destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    /// This object first, then its descendants depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (child->destroying()) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// This object first, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parentObject()) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInParent() const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->parentObject()) o->CollectOwn(out);
        return out;
    }

    /// Calls the operation `name` on every component of this object that
    /// has one (registered messages); logs "SendMessage <name> has no
    /// receiver!" when none has. Nothing happens on an inactive object.
    void SendMessage(std::string_view name, const std::any& argument = {});

    // Searches over every loaded scene; inactive and destroyed objects are
    // skipped unless stated.
    /// An active object by name, or by a path "root/child/grandchild".
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        for (SceneObject* root : AllRoots()) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (SceneObject* root : AllRoots()) root->CollectInChildren(out, includeInactive);
        return out;
    }

    SceneObject* parentObject() const;
    /// Children in sibling order.
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

protected:
    void MarkDestroying() override;
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;
    explicit SceneObject(std::string name);

    template <class T> void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->destroying()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (destroying() || (!includeInactive && !activeInHierarchy_)) return;
        CollectOwn(out);
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }
    static std::vector<SceneObject*> AllRoots();

    /// Recomputes activeInHierarchy for this subtree, then brings every
    /// component in it to the matching lifecycle state.
    void RefreshActivation();
    void UpdateActiveInHierarchy();
    void CollectComponents(std::vector<Component*>& out) const;
    /// The list this object sits in: its parent's children or its scene's roots.
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    /// Detaches this object from its parent or scene and returns ownership.
    std::unique_ptr<SceneObject> Detach();

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

} // namespace engine

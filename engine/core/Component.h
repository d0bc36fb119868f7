#pragma once
// Component: a piece of behaviour or data attached to a SceneObject. The
// object owns its components; a component lives as long as its object, or
// until it is destroyed on its own.
//
// Lifecycle calls (from the engine, never from game code): Awake once, when
// the component exists on an object that is active in the hierarchy (at
// creation, or at the object's first activation); OnDestroy once, when it is
// freed, if it was awoken. Behaviour adds enabling, Start and the updates.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    /// The owning object; valid for the component's whole life.
    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    bool awoken() const { return awoken_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

protected:
    virtual void Awake() {}
    virtual void OnDestroy() {}

    void DestroyNow() override;
    void MarkDestroying() override;

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool awoken_ = false;
    bool destroyedCalled_ = false;
};

} // namespace engine

#include "engine/core/SceneObject.h"

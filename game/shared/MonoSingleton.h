#pragma once
// MonoSingleton<T>: a component of which one instance is registered with
// the singleton registry (ManagedEnvironment). T is the concrete component
// (class Exit : public MonoSingleton<Exit>), default constructible.
//
// - T::Instance() returns the registered live instance; without one it adopts
//   the first unmanaged T on an active object of the loaded scenes, or makes
//   a new root object "[SINGLETON]<full type name>" in the active scene with
//   a T on it; the chosen one is marked managed and gets Init(). Once the
//   application is quitting it creates nothing and may return null.
// - T::Registered() is the same lookup without adopting or creating.
// - A T that starts while none is registered registers itself (Init); a
//   second one gets Deinit() and stays as it is.
// - A destroyed T gets Deinit(); the registry then treats it as absent.
//
// Subclasses overriding Start or OnDestroy call the MonoSingleton version.
// Main thread only.
// The returned pointer is valid until the instance is destroyed; hold an
// engine::Ref<T> beyond a call.
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/shared/IEnvironmentObject.h"
#include "game/shared/ManagedEnvironment.h"
#include "game/shared/MonoSingletonBase.h"
#include "game/shared/TypeFullName.h"

namespace Marrowick::Tools {

template <class T>
class MonoSingleton : public MonoSingletonBase, public IEnvironmentObject {
public:
    ~MonoSingleton() override {
        if (ManagedEnvironment* registry = ManagedEnvironment::Existing()) registry->Forget(typeid(T), this);
    }

    static T* Instance();
    static T* Registered();

    virtual void Init() {}
    virtual void Deinit() {}
    /// The registry replaced this instance: destroy it.
    void OnClose() override { engine::Object::Destroy(this); }
    std::string Describe() const override { return sceneObject().name() + " (" + TypeFullName(typeid(T)) + ")"; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static T* Adopt();
    static T* Create();
    static void Manage(T* instance);
};

template <class T>
T* MonoSingleton<T>::Registered() {
    auto* instance = dynamic_cast<T*>(ManagedEnvironment::Instance().Get(typeid(T)));
    return instance && !instance->destroying() ? instance : nullptr;
}

template <class T>
T* MonoSingleton<T>::Instance() {
    if (T* live = Registered()) return live;
    if (Quitting()) return nullptr;
    T* chosen = Adopt();
    if (!chosen) chosen = Create();
    Manage(chosen);
    return chosen;
}

template <class T>
T* MonoSingleton<T>::Adopt() {
    for (T* candidate : engine::SceneObject::FindObjectsOfType<T>()) {
        if (!candidate->managedItem) return candidate;
    }
    return nullptr;
}

template <class T>
T* MonoSingleton<T>::Create() {
    engine::SceneObject* holder = engine::SceneObject::Create("[SINGLETON]" + TypeFullName(typeid(T)));
    return holder->AddComponent<T>();
}

template <class T>
void MonoSingleton<T>::Manage(T* instance) {
    ManagedEnvironment::Instance().Register(typeid(T), instance);
    instance->managedItem = true;
    instance->Init();
}

template <class T>
void MonoSingleton<T>::Start() {
    T* self = static_cast<T*>(this);
    if (!Registered()) Manage(self);
    if (Registered() != self) Deinit();
}

template <class T>
void MonoSingleton<T>::OnDestroy() {
    Quitting();
    Deinit();
}

} // namespace Marrowick::Tools

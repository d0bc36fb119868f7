#pragma once
// Singleton<T>: a plain object of which one instance is registered with the
// singleton registry (ManagedEnvironment). T is the concrete class
// (class Pointers : public Singleton<Pointers>), default constructible.
//
// T::Instance() returns the registered instance, creating it with T's
// default constructor and calling Init() the first time. The registry keeps
// it, so it lives as long as the Engine. Never null; main thread only.
#include <memory>
#include <string>
#include <typeinfo>

#include "game/shared/IEnvironmentObject.h"
#include "game/shared/ManagedEnvironment.h"
#include "game/shared/TypeFullName.h"

namespace Marrowick::Tools {

template <class T>
class Singleton : public IEnvironmentObject {
public:
    ~Singleton() override {
        if (ManagedEnvironment* registry = ManagedEnvironment::Existing()) registry->Forget(typeid(T), this);
    }

    static T* Instance();

    virtual void Init() {}
    virtual void Deinit() {}
    /// The registry replaced this instance.
    void OnClose() override { Deinit(); }
    std::string Describe() const override { return TypeFullName(typeid(T)); }
};

template <class T>
T* Singleton<T>::Instance() {
    ManagedEnvironment& registry = ManagedEnvironment::Instance();
    if (auto* registered = dynamic_cast<T*>(registry.Get(typeid(T)))) return registered;
    T* made = static_cast<T*>(registry.Keep(std::make_unique<T>()));
    registry.Register(typeid(T), made);
    made->Init();
    return made;
}

} // namespace Marrowick::Tools

#pragma once
// Singleton<T>: a plain object of which one instance is registered with the
// singleton registry (ManagedEnvironment). T is the concrete class
// (class Pointers : public Singleton<Pointers>), default constructible.
//
// T::Instance() returns the registered instance, creating it with T's
// default constructor and calling Init() the first time. The instance lives
// for the rest of the process (it is owned here; the registry only points to
// it). Never null.
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "game/shared/IEnvironmentObject.h"
#include "game/shared/ManagedEnvironment.h"
#include "game/shared/TypeFullName.h"

namespace Marrowick::Tools {

template <class T>
class Singleton : public IEnvironmentObject {
public:
    ~Singleton() override { ManagedEnvironment::Instance().Forget(typeid(T), this); }

    static T* Instance();

    virtual void Init() {}
    virtual void Deinit() {}
    /// The registry replaced this instance.
    void OnClose() override { Deinit(); }
    std::string Describe() const override { return TypeFullName(typeid(T)); }

private:
    static inline std::recursive_mutex _lock;
    static inline std::unique_ptr<T> owned_;
};

template <class T>
T* Singleton<T>::Instance() {
    std::scoped_lock guard(_lock);
    if (auto* registered = dynamic_cast<T*>(ManagedEnvironment::Instance().Get(typeid(T)))) return registered;
    owned_ = std::make_unique<T>();
    ManagedEnvironment::Instance().Register(typeid(T), owned_.get());
    owned_->Init();
    return owned_.get();
}

} // namespace Marrowick::Tools

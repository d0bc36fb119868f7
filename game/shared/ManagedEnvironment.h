#pragma once
// ManagedEnvironment: the registry of singleton instances.
//
// One per Engine (PerEngine), made on first use of Instance(); main thread
// only. It holds
// named environments, each a map from a type to the instance registered for
// it; on creation it makes "Root Environment" and switches to it (logging the
// switch and a dump of the registry). Every lookup goes to the current
// environment.
//
// Usual calls: ManagedEnvironment::Instance().Get(typeid(T)),
// Register(typeid(T), instance), and Forget(typeid(T), instance) from an
// instance that is going away, so the registry never holds a freed object.
// Component instances are not owned by the registry; plain singletons
// (Singleton<T>) are kept by it (Keep) and go with it.
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/shared/IEnvironmentObject.h"

namespace Marrowick::Tools {

class ManagedEnvironment {
public:
    static constexpr const char* kRootEnvironment = "Root Environment";

    static ManagedEnvironment& Instance();
    /// The Engine's registry, or null when none was made or it is going away.
    static ManagedEnvironment* Existing();

    /// The instance registered for `type` in the current environment, or null.
    IEnvironmentObject* Get(const std::type_info& type) const;
    /// Registers `instance` for `type`; a different instance already there
    /// gets OnClose() first and is replaced.
    void Register(const std::type_info& type, IEnvironmentObject* instance);
    /// Removes the entry for `type` if it is `instance`; otherwise nothing.
    void Forget(const std::type_info& type, const IEnvironmentObject* instance);

    /// "Active Environment : <name>\n\n" then, per environment,
    /// "Environment : <name>," + "\n\t- <type> = <instance>" per entry + "\n\n".
    std::string Dump() const;
    /// Keeps `instance` alive for the registry's life; returns it.
    IEnvironmentObject* Keep(std::unique_ptr<IEnvironmentObject> instance);

private:
    template <class T> friend class PerEngine;
    struct Entry {
        std::type_index type;
        std::string typeName;
        IEnvironmentObject* instance;
    };
    struct Environment {
        std::string name;
        std::vector<Entry> entries;
    };

    ManagedEnvironment();
    Entry* Find(const std::type_info& type);
    const Entry* Find(const std::type_info& type) const;
    std::vector<Environment> environments_;
    std::size_t current_ = 0;
    std::vector<std::unique_ptr<IEnvironmentObject>> kept_;
};

} // namespace Marrowick::Tools

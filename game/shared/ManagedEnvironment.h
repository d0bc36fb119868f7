#pragma once
// ManagedEnvironment: the process-wide registry of singleton instances.
//
// One instance, made on first use of Instance() under its own lock. It holds
// named environments, each a map from a type to the instance registered for
// it; on creation it makes "Root Environment" and switches to it (logging the
// switch and a dump of the registry). Every lookup goes to the current
// environment.
//
// Usual calls: ManagedEnvironment::Instance().Get(typeid(T)),
// Register(typeid(T), instance), and Forget(typeid(T), instance) from an
// instance that is going away, so the registry never holds a freed object.
// Instances are not owned by the registry.
#include <mutex>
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

private:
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
    std::string DumpLocked() const;

    mutable std::recursive_mutex lock_;
    std::vector<Environment> environments_;
    std::size_t current_ = 0;
};

} // namespace Marrowick::Tools

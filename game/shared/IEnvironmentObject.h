#pragma once
// IEnvironmentObject: what the singleton registry (ManagedEnvironment) holds.
// The registry calls OnClose() on an instance when another instance replaces
// it for the same type.
#include <string>

namespace Marrowick::Tools {

class IEnvironmentObject {
public:
    virtual ~IEnvironmentObject() = default;
    /// Called by the registry when this instance is replaced.
    virtual void OnClose() = 0;
    /// How the registry's dump names this instance.
    virtual std::string Describe() const = 0;
};

} // namespace Marrowick::Tools

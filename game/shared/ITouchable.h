#pragma once
// ITouchable: a component that the shared touch manager offers presses to.
// Implemented by engine::Behaviour subclasses; the manager asks only those
// that are enabled as components and answer Enabled().
#include <cstdint>

#include "game/shared/PointerData.h"

namespace Marrowick::Tools {

class ITouchable {
public:
    virtual ~ITouchable() = default;
    /// The pointer id this component is bound to (the last press's, usually).
    virtual std::int32_t IdInterraction() const = 0;
    /// Whether it takes presses at all.
    virtual bool Enabled() const = 0;
    virtual void Enabled(bool value) = 0;
    /// A press reached it; `pe` carries the hit point and normal.
    virtual void OnPress(const PointerData& pe) = 0;
};

} // namespace Marrowick::Tools

#pragma once
// InputReceiver: a component that takes a 3D input axis from the input
// source (InputGiver) named by Target, once both are registered with the
// InputManager.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Marrowick::Tools {

class InputReceiver : public engine::Behaviour {
public:
    /// The name of the giver to listen to.
    std::string Target;
    /// This frame's input from the giver.
    virtual void InputAxis(const engine::Vector3& input) = 0;
};

} // namespace Marrowick::Tools

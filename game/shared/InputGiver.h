#pragma once
// InputGiver: a named source of a 3D input axis (a joystick, a swipe pad)
// that hands each value to its receivers. Register it with the
// InputManager under GiverType; receivers naming it are connected there.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Marrowick::Tools {

class InputReceiver;

class InputGiver : public engine::Behaviour {
public:
    /// The giver's name in the InputManager.
    std::string GiverType;
    /// Connected receivers, in order of registration (destroyed ones read null).
    std::vector<engine::Ref<InputReceiver>> Receivers;

    /// Adds `receiver` once.
    void Register(InputReceiver* receiver);
    void Unregister(InputReceiver* receiver);
    /// InputAxis(input) on every live receiver.
    void UpdateReceivers(const engine::Vector3& input);
};

} // namespace Marrowick::Tools

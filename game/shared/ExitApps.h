#pragma once
// ExitApps: a component whose Execute() quits the application through
// Exit::ExitApps(); bound to a button's click in the scene.
#include "engine/core/Behaviour.h"

namespace Marrowick::Tools {

class ExitApps : public engine::Behaviour {
public:
    void Execute();
};

} // namespace Marrowick::Tools

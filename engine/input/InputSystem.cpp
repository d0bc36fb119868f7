#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

// Input is process-wide; a new engine (a new test, a restarted run) must not
// see keys or fingers held in the previous one.
InputSystem::InputSystem() { Input::Reset(); }

void InputSystem::PollInput() { Input::BeginFrame(source_); }

} // namespace engine

#pragma once
// Messages: operations called by name on a component (SceneObject::
// SendMessage). The reflection module installs the dispatcher that knows the
// registered messages of each type.
#include <any>
#include <string_view>

namespace engine {

class Component;

/// Calls message `name` on `component` if its type has one; true when it did.
using MessageDispatcher = bool (*)(Component& component, std::string_view name, const std::any& argument);

void SetMessageDispatcher(MessageDispatcher dispatcher);
MessageDispatcher GetMessageDispatcher();

} // namespace engine

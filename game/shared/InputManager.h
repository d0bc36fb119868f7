#pragma once
// InputManager: the registry that connects named input sources (InputGiver)
// to input receivers (InputReceiver), one per Engine.
//
// Register(giver) files the giver under its GiverType: a live giver already
// there wins and the new one is ignored, a destroyed one is replaced; then
// every onNewRegister callback hears the name. Register(receiver) connects a
// receiver to the giver its Target names, or, when there is none yet, waits
// for a giver of that name to register (a one-shot subscription). Main
// thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace Marrowick::Tools {

class InputGiver;
class InputReceiver;

class InputManager final : public engine::EngineSystem {
public:
    using NewRegister = std::function<void(const std::string&)>;

    /// The running Engine's registry (made on first use); null without an Engine.
    static InputManager* instance();

    void Register(InputGiver* giver);
    void Unregister(InputGiver* giver);
    void Register(InputReceiver* receiver);
    void Unregister(InputReceiver* receiver);

    /// The giver filed under `name`, or null (also when it was destroyed).
    InputGiver* Giver(const std::string& name) const;
    /// Adds a callback for every giver registration; returns its key for RemoveOnNewRegister.
    int AddOnNewRegister(NewRegister callback);
    void RemoveOnNewRegister(int key);
    /// Callbacks waiting (including the one-shot ones of waiting receivers).
    std::size_t onNewRegisterCount() const { return onNewRegister.size(); }

private:
    std::map<std::string, engine::Ref<InputGiver>> givers;
    std::vector<std::pair<int, NewRegister>> onNewRegister;
    int _nextKey = 0;
};

} // namespace Marrowick::Tools

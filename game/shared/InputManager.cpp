/*
 * Matches givers and receivers by name, whichever side arrives first. A giver is filed in a map
 * and then announced to the onNewRegister callbacks. A receiver either joins the filed giver at
 * once or leaves a callback that repeats its registration when the right name is announced.
 */
#include "game/shared/InputManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/shared/InputGiver.h"
#include "game/shared/InputReceiver.h"

namespace Marrowick::Tools {

InputManager* InputManager::instance() {
    return engine::Engine::exists() ? &engine::Engine::current().GetOrAddSystem<InputManager>() : nullptr;
}

void InputManager::Register(InputGiver* giver) {
    if (!giver) return;
    const std::string name = giver->GiverType;
    const auto found = givers.find(name);
    if (found != givers.end() && found->second) return; // a live giver wins
    // Filed before the callbacks run, because a waiting receiver's callback looks the name up
    // again and must find this giver.
    givers[name] = giver;
    // Callbacks may remove themselves (one-shot) while they run.
    const auto asked = onNewRegister;
    // Not a structured binding: older compilers (clang 14) cannot capture one.
    for (const auto& asking : asked) {
        // The loop walks a copy, so each callback is looked up again by key: one that an earlier
        // callback removed is not called.
        const bool listed = std::any_of(onNewRegister.begin(), onNewRegister.end(),
                                        [&asking](const auto& entry) { return entry.first == asking.first; });
        if (listed) asking.second(name);
    }
}

void InputManager::Unregister(InputGiver* giver) {
    if (giver) givers.erase(giver->GiverType);
}

InputGiver* InputManager::Giver(const std::string& name) const {
    const auto found = givers.find(name);
    return found == givers.end() ? nullptr : found->second.get();
}

void InputManager::Register(InputReceiver* receiver) {
    if (!receiver) return;
    const std::string target = receiver->Target;
    const auto found = givers.find(target);
    if (found != givers.end()) {
        if (InputGiver* giver = found->second.get()) giver->Register(receiver);
        else givers.erase(found);
        return;
    }
    // The callback must know its own key before it is added, so the key is read ahead. With
    // _nextKey at 4, key is 4, AddOnNewRegister hands out that same 4, and _nextKey becomes 5.
    // Nothing may take a key in between.
    const int key = _nextKey;
    const engine::Ref<InputReceiver> waiting(receiver);
    AddOnNewRegister([this, key, waiting, target](const std::string& name) {
        if (name != target) return;
        // Removing the entry here does not destroy the running closure, since Register(giver)
        // calls a copy of it.
        RemoveOnNewRegister(key);
        if (InputReceiver* r = waiting.get()) Register(r);
    });
}

void InputManager::Unregister(InputReceiver* receiver) {
    if (!receiver) return;
    const auto found = givers.find(receiver->Target);
    if (found == givers.end()) return;
    if (InputGiver* giver = found->second.get()) giver->Unregister(receiver);
    else givers.erase(found);
}

int InputManager::AddOnNewRegister(NewRegister callback) {
    const int key = _nextKey++;
    onNewRegister.emplace_back(key, std::move(callback));
    return key;
}

void InputManager::RemoveOnNewRegister(int key) {
    std::erase_if(onNewRegister, [key](const auto& entry) { return entry.first == key; });
}

} // namespace Marrowick::Tools

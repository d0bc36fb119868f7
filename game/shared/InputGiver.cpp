/*
 * Pushes each input axis value to a list of weakly held receivers that contains no receiver twice.
 * Destroyed receivers stay listed but are skipped.
 */
#include "game/shared/InputGiver.h"

#include <algorithm>

#include "game/shared/InputReceiver.h"

namespace Marrowick::Tools {

void InputGiver::Register(InputReceiver* receiver) {
    if (!receiver || std::find(Receivers.begin(), Receivers.end(), receiver) != Receivers.end()) return;
    Receivers.emplace_back(receiver);
}

void InputGiver::Unregister(InputReceiver* receiver) {
    std::erase_if(Receivers, [receiver](const engine::Ref<InputReceiver>& r) { return r == receiver; });
}

void InputGiver::UpdateReceivers(const engine::Vector3& input) {
    // A receiver unregistered during the pass still gets this value, and one registered during it
    // waits for the next call.
    const std::vector<engine::Ref<InputReceiver>> asked = Receivers; // a receiver may unregister
    for (const engine::Ref<InputReceiver>& r : asked) {
        if (InputReceiver* receiver = r.get()) receiver->InputAxis(input);
    }
}

} // namespace Marrowick::Tools

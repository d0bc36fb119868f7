#pragma once
// SendMessageOnKeyDown: a SendMessage that a key press (any of `keysName`,
// by the engine's key names) also sets off, as a touch would.
#include <string>
#include <vector>

#include "game/agents/SendMessage.h"

namespace Marrowick::Wildmere {

class SendMessageOnKeyDown : public SendMessage {
public:
    std::vector<std::string> keysName;

protected:
    void Update() override;
};

} // namespace Marrowick::Wildmere

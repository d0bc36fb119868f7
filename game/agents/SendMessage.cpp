/*
 * Sends a named message to a target either at the touch or at its release. In release mode
 * _isTouch remembers that the touch began here, and OnRelease sends only if it is still set.
 */
#include "game/agents/SendMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(SendMessage, TouchableAndRelease, t.Field("gameState", &SendMessage::gameState);
                     t.Field("target", &SendMessage::target); t.Field("toCall", &SendMessage::toCall);
                     t.Field("isOnTouch", &SendMessage::isOnTouch);
                     t.Message("ForceSendMessage", &SendMessage::ForceSendMessage););

void SendMessage::Start() {
    _isTouch = false;
    AddStates(gameState);
    TouchableAndRelease::Start();
}

bool SendMessage::OnTouch() {
    if (isOnTouch) {
        ForceSendMessage();
        return false;
    }
    _isTouch = true;
    // True asks for the release; the immediate mode above answers false because it is already
    // done.
    return true;
}

bool SendMessage::OnRelease() {
    if (_isTouch) ForceSendMessage();
    _isTouch = false;
    return true;
}

void SendMessage::OnStateDisable(GameMode::States nextState) {
    // Leaving the mode drops a pending touch, so a later release sends nothing.
    _isTouch = false;
    TouchableAndRelease::OnStateDisable(nextState);
}

void SendMessage::ForceSendMessage() {
    if (target) target->SendMessage(toCall);
}

} // namespace Marrowick::Wildmere

/*
 * Sends a configured message by name as a character enters or leaves, then carries on with the
 * base interaction. Both overrides hand their own Datas to Send, and the multi-seat building
 * reaches them by calling up from its own overrides.
 */
#include "game/agents/InteractionWithCharacterSendMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(InteractionWithCharacterSendMessage::Datas,
                  t.Field("toSend", &InteractionWithCharacterSendMessage::Datas::toSend);
                  t.Field("target", &InteractionWithCharacterSendMessage::Datas::target););

WM_REFLECT_COMPONENT(InteractionWithCharacterSendMessage, InteractionWithCharacter,
                     t.Field("sendMessageOnCharacterEnter", &InteractionWithCharacterSendMessage::sendMessageOnCharacterEnter);
                     t.Field("sendMessageOnCharacterExit", &InteractionWithCharacterSendMessage::sendMessageOnCharacterExit);
                     t.Field("onEnter", &InteractionWithCharacterSendMessage::onEnter);
                     t.Field("onExit", &InteractionWithCharacterSendMessage::onExit););

void InteractionWithCharacterSendMessage::Send(const Datas& message) {
    // A message without a target is dropped silently, so a send flag may be set while its target
    // is empty.
    if (message.target) message.target->SendMessage(message.toSend);
}

bool InteractionWithCharacterSendMessage::CharacterReleaseOn(DragCharacter* character) {
    // Sent before the base handles the character. The base's answer is then ignored, so the drop
    // counts as accepted either way.
    if (sendMessageOnCharacterEnter) Send(onEnter);
    InteractionWithCharacter::CharacterReleaseOn(character);
    return true;
}

void InteractionWithCharacterSendMessage::ReleaseCharacterImmediatly(DragCharacter* character) {
    if (sendMessageOnCharacterExit) Send(onExit);
    InteractionWithCharacter::ReleaseCharacterImmediatly(character);
}

} // namespace Marrowick::Wildmere

#pragma once
// InteractionWithCharacterSendMessage: an interaction that can call an
// operation by name (the engine's SendMessage) on a scene object when a
// character enters (`onEnter`) and when one leaves (`onExit`), for
// instance "TriggerStart" on a vehicle's IATrigger.
#include <string>

#include "game/agents/InteractionWithCharacter.h"

namespace Marrowick::Wildmere {

class InteractionWithCharacterSendMessage : public InteractionWithCharacter {
public:
    struct Datas {
        /// The operation's name.
        std::string toSend;
        engine::Ref<engine::SceneObject> target;
    };

    /// The enter message (when set), then the base; true.
    bool CharacterReleaseOn(DragCharacter* character) override;
    /// The exit message (when set), then the base.
    void ReleaseCharacterImmediatly(DragCharacter* character) override;

    bool sendMessageOnCharacterEnter = false;
    bool sendMessageOnCharacterExit = false;
    Datas onEnter;
    Datas onExit;

protected:
    static void Send(const Datas& message);
};

} // namespace Marrowick::Wildmere

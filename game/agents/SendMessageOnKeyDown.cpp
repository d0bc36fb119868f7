/*
 * Polls the listed keys every frame and turns the first one found pressed into a touch, so keys
 * pressed together count once.
 */
#include "game/agents/SendMessageOnKeyDown.h"

#include "engine/input/Input.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(SendMessageOnKeyDown, SendMessage, t.Field("keysName", &SendMessageOnKeyDown::keysName););

void SendMessageOnKeyDown::Update() {
    for (const std::string& key : keysName) {
        if (engine::Input::GetKeyDown(key)) {
            OnTouch();
            return;
        }
    }
}

} // namespace Marrowick::Wildmere

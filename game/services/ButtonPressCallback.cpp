/*
 * Subscribes to the Button on the same object and forwards its clicks to a callback that is read
 * at click time, so it can be assigned after Awake has run.
 */
#include "game/services/ButtonPressCallback.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ButtonPressCallback, engine::Behaviour, t.Message("OnClick", &ButtonPressCallback::OnClick););

void ButtonPressCallback::Awake() {
    engine::Button* b = GetComponent<engine::Button>();
    if (!b) {
        engine::Log::Warning("ButtonPressCallback on " + sceneObject().name() + " has no Button to listen to");
        return;
    }
    button_ = b;
    // The listener captures this component, so its id is kept for OnDestroy to unsubscribe before
    // the component is gone.
    listener_ = b->onClick.AddListener([this] { OnClick(); });
}

void ButtonPressCallback::OnDestroy() {
    if (engine::Button* b = button_.get()) b->onClick.RemoveListener(listener_);
}

void ButtonPressCallback::OnClick() {
    if (callback) callback();
}

} // namespace Marrowick::Wildmere

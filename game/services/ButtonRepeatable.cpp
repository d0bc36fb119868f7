#include "game/services/ButtonRepeatable.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ButtonRepeatable, engine::Behaviour,
                     t.Field("onPointerDown", &ButtonRepeatable::onPointerDownMessages);
                     t.Field("onPointerUp", &ButtonRepeatable::onPointerUpMessages););

namespace {
void Send(const std::vector<engine::MessageCall>& messages) {
    for (const engine::MessageCall& call : messages) call.Invoke();
}
} // namespace

// The engine's Button cannot be extended, so this component listens to the
// Button's own pointer events: those run after the Button's handling.
void ButtonRepeatable::Awake() {
    engine::Button* b = GetComponent<engine::Button>();
    if (!b) b = sceneObject().AddComponent<engine::Button>();
    button_ = b;
    listeners_[0] = b->onPointerDown.AddListener([this](const engine::PointerEventData&) { PointerDown(); });
    listeners_[1] = b->onPointerUp.AddListener([this](const engine::PointerEventData&) { PointerUp(); });
    listeners_[2] = b->onPointerExit.AddListener([this](const engine::PointerEventData&) { PointerExit(); });
}

void ButtonRepeatable::OnDestroy() {
    if (engine::Button* b = button_.get()) {
        b->onPointerDown.RemoveListener(listeners_[0]);
        b->onPointerUp.RemoveListener(listeners_[1]);
        b->onPointerExit.RemoveListener(listeners_[2]);
    }
}

void ButtonRepeatable::PointerDown() {
    Send(onPointerDownMessages);
    onPointerDown.Invoke();
}

void ButtonRepeatable::PointerUp() {
    Send(onPointerUpMessages);
    onPointerUp.Invoke();
}

// Leaving always counts as a release, also the exit the event system sends
// right after a lift (see the header).
void ButtonRepeatable::PointerExit() { PointerUp(); }

} // namespace Marrowick::Wildmere

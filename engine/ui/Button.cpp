/*
 * Turns pointer events into a tint on a graphic and into clicks. The down, up, enter and exit
 * handlers update two flags, retint at once, then pass the event to listeners. LateUpdate retints
 * too, so a change to interactable, the colours or a group above shows without a pointer event.
 * Pointer clicks and calls from code both go through Press and its checks.
 */
#include "engine/ui/Button.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
// Canvas groups above the button can switch its clicks off.
bool GroupsAllowInteraction(const SceneObject& object) {
    // Starts at the button's own object, so a group there counts too; one group switched off is
    // enough.
    for (const SceneObject* o = &object; o; o = o->parentObject()) {
        if (const CanvasGroup* group = o->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
    }
    return true;
}
} // namespace

Graphic* Button::Target() { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Button::ApplyTint() {
    Graphic* target = Target();
    if (!target) return;
    bool usable = interactable && GroupsAllowInteraction(sceneObject());
    // Disabled wins over pressed. A held finger that slides off shows normalColor, and
    // pressedColor again when it slides back.
    target->setTint(!usable ? disabledColor : pressed_ && inside_ ? pressedColor : normalColor);
}

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled() || !GroupsAllowInteraction(sceneObject())) return false;
    // A copy: a receiver may change the list.
    const std::vector<MessageCall> calls = onClickMessages;
    for (const MessageCall& call : calls) {
        if (!call.Invoke()) {
            Log::Warning("Button '" + sceneObject().name() + "': the target of \"" + call.message + "\" is missing");
        }
    }
    onClick.Invoke();
    return true;
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // EventSystem skips disabled behaviours, so a held finger's up and exit events may not arrive;
    // without this reset the button would come back looking pressed.
    pressed_ = inside_ = false;
    if (Graphic* target = Target()) target->setTint({1, 1, 1, 1});
}

void Button::LateUpdate() { ApplyTint(); }

void Button::OnPointerDown(PointerEventData& event) {
    pressed_ = inside_ = true;
    ApplyTint();
    onPointerDown.Invoke(event);
}

void Button::OnPointerUp(PointerEventData& event) {
    pressed_ = false;
    ApplyTint();
    onPointerUp.Invoke(event);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnPointerEnter(PointerEventData& event) {
    inside_ = true;
    ApplyTint();
    onPointerEnter.Invoke(event);
}

void Button::OnPointerExit(PointerEventData& event) {
    inside_ = false;
    ApplyTint();
    onPointerExit.Invoke(event);
}

void Button::OnBeginDrag(PointerEventData& event) { onBeginDrag.Invoke(event); }
void Button::OnDrag(PointerEventData& event) { onDrag.Invoke(event); }
void Button::OnEndDrag(PointerEventData& event) { onEndDrag.Invoke(event); }

} // namespace engine

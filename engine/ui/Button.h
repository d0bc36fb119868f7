#pragma once
// Button: an interface element that is pressed and released (clicked), with
// a clear pressed look (its target graphic is tinted), and callbacks for
// every pointer event it receives.
//
// A click (a finger going down and coming up on the button while it is
// interactable) sends onClickMessages (scene data, in order), then runs the
// onClick listeners added in code. The pointer callbacks run whether or not
// it is interactable (so dragging out of a disabled button can still be seen).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/MessageCall.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button final : public Behaviour,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    bool interactable = true;
    /// Tinted to show the state; null: the Graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    /// Operations called by name on each click, wired in scenes (data field
    /// "onClick"; see MessageCall). An absent target is skipped with a warning.
    std::vector<MessageCall> onClickMessages;
    UiEvent<> onClick;
    UiEvent<const PointerEventData&> onPointerDown;
    UiEvent<const PointerEventData&> onPointerUp;
    UiEvent<const PointerEventData&> onPointerEnter;
    UiEvent<const PointerEventData&> onPointerExit;
    UiEvent<const PointerEventData&> onBeginDrag;
    UiEvent<const PointerEventData&> onDrag;
    UiEvent<const PointerEventData&> onEndDrag;

    /// Clicks the button as a finger would (automation): sends
    /// onClickMessages and runs onClick when it is interactable and active.
    /// Returns whether it did.
    bool Press();
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Graphic* Target();
    void ApplyTint();
    bool pressed_ = false;
    bool inside_ = false;
};

} // namespace engine

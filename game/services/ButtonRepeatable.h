#pragma once
// ButtonRepeatable: a press-event button. It works with the Button on its
// object (adding one if there is none): after the Button's own handling of
// each pointer event it raises
// - onPointerDown when a finger goes down on the button;
// - onPointerUp when that finger is lifted, and also whenever a pointer
//   leaves the button (leaving counts as a release).
// The event system sends an exit after every lift, so a tap raises
// onPointerUp twice (lift, then exit), and a finger dragged off and lifted
// raises it twice too: listeners (repeat timers, pressed looks) must treat a
// release with nothing pressed as nothing to do. Listeners are added at run
// time, or wired in scene data as the messages sent just before each event
// ("onPointerDown", "onPointerUp": MessageCall lists, as a Button's
// "onClick").
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/MessageCall.h"
#include "engine/ui/UiEvent.h"

namespace Marrowick::Wildmere {

class ButtonRepeatable : public engine::Behaviour {
public:
    engine::UiEvent<> onPointerDown;
    engine::UiEvent<> onPointerUp;
    std::vector<engine::MessageCall> onPointerDownMessages;
    std::vector<engine::MessageCall> onPointerUpMessages;

    /// The Button whose events are relayed; null before Awake.
    engine::Button* button() const { return button_.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PointerDown();
    void PointerUp();
    void PointerExit();

    engine::Ref<engine::Button> button_;
    int listeners_[3] = {0, 0, 0};
};

} // namespace Marrowick::Wildmere

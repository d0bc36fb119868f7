#pragma once
// ButtonPressCallback: a click relay. When the Button on its object is
// clicked (interactable, finger down and up on it) it runs `callback`.
// Added at run time next to a Button; `callback` is set by the adder.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Marrowick::Wildmere {

class ButtonPressCallback : public engine::Behaviour {
public:
    /// Runs on each click; empty: nothing.
    std::function<void()> callback;

    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> button_;
    int listener_ = 0;
};

} // namespace Marrowick::Wildmere

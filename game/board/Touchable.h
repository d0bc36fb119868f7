#pragma once
// Touchable: base of every touch reaction on a scene object. The board touch
// dispatcher (TouchEventManager) calls OnTouch on each enabled Touchable of
// the object under a finger that has just gone down. Being a GameState, a
// touch reaction is enabled only in its modes, so it answers only then.
//
// While enabled it is listed in the dispatcher's OnPress list (bookkeeping).
// Subclasses that override OnEnable/OnDisable call these versions.
#include "game/board/GameState.h"

namespace Marrowick::Wildmere {

class Touchable : public GameState {
public:
    /// Free for subclasses.
    int id = 0;

    /// Touch-down on this component's object. True asks for the release
    /// (OnRelease at touch-up); only TouchableAndRelease components may
    /// answer true, a plain Touchable answers false.
    virtual bool OnTouch() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Marrowick::Wildmere

#pragma once
// TouchableAndRelease: a touch reaction that also hears the finger lift.
// OnTouch answering true puts it on the dispatcher's list of current
// touches; at touch-up OnRelease is called until it answers true. When the
// touch is cancelled (TouchEventManager::ReleaseAll) ResetRelease is called
// instead. Disabling the component (for instance by a mode change) takes it
// off the current touches at once, so it gets no release.
#include "game/board/Touchable.h"

namespace Marrowick::Wildmere {

class TouchableAndRelease : public Touchable {
public:
    /// The finger lifted. True: done with this touch; false: ask again at
    /// the next touch-up.
    virtual bool OnRelease() = 0;
    /// The touch was cancelled; the component is dropped whatever it does.
    virtual void ResetRelease() = 0;

    /// Registers this component as touched now, as if the finger had just
    /// gone down on it (the dispatcher's ForceRegisterTouch with forceTouch).
    void ForceTouchRegister();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Marrowick::Wildmere

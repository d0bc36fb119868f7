#pragma once
// RemoteTouch: a touch on this object touches every reaction on `target`
// (Notify), so one object can set off another's squash, sound or door.
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/Touchable.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Wildmere {

class RemoteTouch : public Touchable {
public:
    bool OnTouch() override;
    /// Calls OnTouch on each touch reaction of `target`, in the object's
    /// order, that is enabled (or on all with `forceTouchEvenIfDisable`); one
    /// that asks for the release joins the dispatcher's current touches.
    static void Notify(engine::SceneObject* target, bool forceTouchEvenIfDisable);

    engine::Ref<engine::SceneObject> target;
    std::vector<GameMode::States> enableStates;
    bool forceTouchEvenIfDisable = false;

protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere

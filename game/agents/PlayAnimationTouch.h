#pragma once
// PlayAnimationTouch: a touch fires the trigger `nameAnimationTrigger` on
// the target's animation controller, or (without isTrigger) flips the bool
// parameter of that name. Without isRealyTriggerByClick it answers only
// RemoteTouch and direct calls. The animation freezes while the park is
// edited and runs again in the component's modes.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/Touchable.h"

namespace engine {
class Animator;
class SceneObject;
} // namespace engine

namespace Marrowick::Wildmere {

class PlayAnimationTouch : public Touchable {
public:
    bool OnTouch() override;
    void OnStateDisable(GameMode::States nextState) override;
    /// Toggles whether the component is enabled.
    void EnableOrDisable();
    bool IsOpen() const { return val; }

    std::vector<GameMode::States> gameState;
    bool isRealyTriggerByClick = true;
    bool isTrigger = true;
    std::string nameAnimationTrigger = "Click";
    /// The object whose controller plays; its own object when none.
    engine::Ref<engine::SceneObject> animationTarget;
    engine::Ref<engine::Animator> pAnim;
    bool val = false;

protected:
    void Start() override;
    void OnEnable() override;
};

} // namespace Marrowick::Wildmere

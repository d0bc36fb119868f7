#pragma once
// TouchCafe: composes touch reactions on its object when it is created —
// a SquashTouch, a RotateTouch, a PlayAudioTouch and a PlayAnimationTouch,
// each when its use... switch is on, configured from these settings.
//
// Compose() does the work (Awake calls it); a TouchCafe made in code sets
// its fields first and then calls Compose.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/agents/SquashTouch.h"
#include "game/board/GameMode.h"

namespace engine {
class SceneObject;
class SoundClip;
} // namespace engine

namespace Marrowick::Wildmere {

class TouchCafe : public engine::Behaviour {
public:
    /// Adds and configures the reactions switched on.
    void Compose();

    bool useSquash = false;
    bool useRotation = false;
    bool useSound = false;
    bool useAnim = false;
    /// The object that moves; its own object when none.
    engine::Ref<engine::SceneObject> target;
    std::vector<GameMode::States> gameState;

    float elasticitySquash = 2.0f;
    engine::Vector3 amplitudeMinSquach{0.9f, 0.9f, 0.9f};
    engine::Vector3 amplitudeMaxSquach{1.0f, 1.0f, 0.0f};
    SquashTouch::MouvementType typeMouvement = SquashTouch::MouvementType::XYZ;

    float elasticityRotation = 2.0f;
    float amplitudeRotation = 50.0f;
    bool switchValue = true;
    engine::Vector3 orientation{0.0f, 0.0f, 1.0f};

    std::shared_ptr<engine::SoundClip> sound;
    /// Random pitch; false plays at pitch 1.
    bool pitch = true;

    bool AnimeisTrigger = true;
    engine::Ref<engine::SceneObject> animationTarget;
    std::string animName = "Click";

protected:
    void Awake() override { Compose(); }
};

} // namespace Marrowick::Wildmere

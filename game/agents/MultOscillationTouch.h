#pragma once
// MultOscillationTouch: a touch sets its targets swinging like pendulums —
// each one's local rotation is cos(progress) * heighestAngle * amp degrees
// about its rotationAxis, progress advancing at angularSpeed radians per
// second from the present pose — and a second touch lets the swing die out
// (amp = e^(-|progress - progress at the stop| * stabilisationCoef)) until
// the targets snap back to their resting angles.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/Touchable.h"

namespace engine {
class SceneObject;
class SoundClip;
class SoundSource;
} // namespace engine

namespace Marrowick::Wildmere {

class MultOscillationTouch : public Touchable {
public:
    struct ToOscillate {
        engine::Ref<engine::SceneObject> target;
        /// Radians of phase per second.
        float angularSpeed = 0.0f;
        /// Degrees: the swing's amplitude.
        float heighestAngle = 0.0f;
        engine::Vector3 rotationAxis{1.0f, 0.0f, 0.0f};
        bool switchDirectionOnTouch = false;
        /// Local Euler angles before the swing.
        engine::Vector3 originalAngle{0.0f, 0.0f, 0.0f};
        float progress = 0.0f;
        float _amp = 1.0f;
        /// The phase when a stop was asked.
        float _time = 0.0f;
        float stabilisationCoef = 0.25f;
    };

    bool OnTouch() override;
    void OnStateEnable(GameMode::States previousState) override;
    /// Rests every target's original angles and continues target i's swing from its pose.
    void InitTarget(std::size_t i);

    std::vector<GameMode::States> gameState;
    bool forceStopMovingOnDisable = false;
    bool isMoving = false;
    bool askStop = false;
    std::vector<ToOscillate> targets;
    std::shared_ptr<engine::SoundClip> soundWhenRotating;
    engine::Ref<engine::SoundSource> audioSource;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateSound();
};

} // namespace Marrowick::Wildmere

#pragma once
// MultRotateTouch: a touch starts or stops its targets spinning, each about
// its own local `rotationAxis` at `angularSpeed` degrees per second; a stop
// reverses the targets that switch direction. A looping sound plays while
// they spin.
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

class MultRotateTouch : public Touchable {
public:
    struct ToRotate {
        engine::Ref<engine::SceneObject> target;
        /// Degrees per second.
        float angularSpeed = 0.0f;
        engine::Vector3 rotationAxis{0.0f, 1.0f, 0.0f};
        bool switchDirectionOnTouch = false;
    };

    bool OnTouch() override;

    std::vector<GameMode::States> gameState;
    bool forceStopMovingOnDisable = false;
    bool isMoving = false;
    std::vector<ToRotate> targets;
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

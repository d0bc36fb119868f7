#pragma once
// RotateTouch: a touch makes the target wobble about `axies`: its local
// Euler angles become the starting ones + axies * amplitude *
// sin(t * elasticity * 2 pi) * e^(-2t) for `elasticity` seconds (they stay
// at the last value). With SwitchEveryTouch each touch flips the direction.
// A touch during a wobble restarts it from the angles it started from.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/Touchable.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Wildmere {

class RotateTouch : public Touchable {
public:
    bool OnTouch() override;
    void StartRotate();
    /// The local Euler angles `t` seconds into a wobble from `initial` (pure).
    static engine::Vector3 AnglesAt(float t, float elasticity, float amplitude, const engine::Vector3& axies,
                                    const engine::Vector3& initial);

    std::vector<GameMode::States> gameState;
    float elasticity = 2.0f;
    /// Degrees.
    float amplitude = 0.0f;
    engine::Ref<engine::SceneObject> Target;
    bool SwitchEveryTouch = true;
    engine::Vector3 axies{0.0f, 0.0f, 1.0f};
    bool run = false;
    float t = 0.0f;
    /// Local Euler angles when the wobble started.
    engine::Vector3 positionInitial{0.0f, 0.0f, 0.0f};

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace Marrowick::Wildmere

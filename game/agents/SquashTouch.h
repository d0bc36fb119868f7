#pragma once
// SquashTouch: a touch makes the target squash and spring back. Its scale
// swings around the resting scale M from M + (M - m) with
// k = cos(t * elasticity * 2 pi) * e^(-2t), for `elasticity` seconds, then
// settles on M. `elasticity` is both the frequency (swings per second) and
// the duration (seconds). Active in the modes of `gameState`.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/Touchable.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Wildmere {

class SquashTouch : public Touchable {
public:
    enum class MouvementType : int { XYZ = 0, XY = 1, XZ = 2, YZ = 3, OnlyX = 4, OnlyY = 5, OnlyZ = 6 };

    /// Re-reads the resting scale unless a squash is under way, then (re)starts it.
    bool OnTouch() override;
    void StartSquash();
    /// The target's local scale `t` seconds into a squash with resting scale
    /// `max` and minimum `min` (pure).
    static engine::Vector3 ScaleAt(float t, float elasticity, const engine::Vector3& max, const engine::Vector3& min,
                                   MouvementType type);

    std::vector<GameMode::States> gameState;
    float elasticity = 2.0f;
    engine::Vector3 amplitudeMin{0.8f, 0.8f, 0.8f};
    /// The resting scale: replaced by the target's when the component starts.
    engine::Vector3 amplitudeMax{2.0f, 2.0f, 2.0f};
    MouvementType typeDeMouvement = MouvementType::XYZ;
    /// The object that squashes; its own object when none (decided when enabled).
    engine::Ref<engine::SceneObject> Target;
    bool run = false;
    float t = 0.0f;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
};

} // namespace Marrowick::Wildmere

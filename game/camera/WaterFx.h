#pragma once
// WaterFx: plays a particle effect (a splash, ripples) on its object while
// the object stands in open water in play mode: on a water square whose
// eight neighbours are water too. Beside the shore, off the board or on
// land the effect stops emitting and its live particles finish. The board's
// edge counts as shore (the squares beyond it are not water).
//
// When first started it takes the effect: a copy of the Fxs template under
// its own object when isFxPrefab, else Fxs's own particle system.
#include "engine/core/Ref.h"
#include "game/board/GameState.h"

namespace engine {
class ParticleSystem;
class SceneObject;
} // namespace engine

namespace Marrowick::Wildmere {

class IVector2;

class WaterFx final : public GameState {
public:
    /// The effect, or a template of one.
    engine::Ref<engine::SceneObject> Fxs;
    bool isFxPrefab = false;

    /// Whether board square `pos` (global square coordinates) is water; false off the board.
    static bool IsWaterOrOut(const IVector2& pos);
    /// Whether the 3 x 3 squares around `pos` are all water.
    static bool IsOpenWater(const IVector2& pos);

    engine::ParticleSystem* fx() const { return fxObj.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> fxObj;
};

} // namespace Marrowick::Wildmere

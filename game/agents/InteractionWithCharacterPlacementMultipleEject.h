#pragma once
// InteractionWithCharacterPlacementMultipleEject: the multi-seat building
// that throws a passenger out on release (a safari car): it lands at
// `positionOfRelease` and is pushed by `forceOnRelease`, both in the
// vehicle's local frame. An IATrigger on the same object drives while it
// holds someone (its HeldCharacterCount).
#include "engine/core/Math.h"
#include "game/agents/InteractionWithCharacterPlacementMultiple.h"

namespace Marrowick::Wildmere {

class InteractionWithCharacterPlacementMultipleEject : public InteractionWithCharacterPlacementMultiple {
public:
    /// The multi-seat release, then a seated `character` is thrown out.
    void ReleaseCharacterImmediatly(DragCharacter* character) override;

    /// Exit point, local to the vehicle (world units).
    engine::Vector3 positionOfRelease{0, 0, 0};
    /// Exit impulse, local axes of the vehicle (newton-seconds).
    engine::Vector3 forceOnRelease{0, 0, 0};
};

} // namespace Marrowick::Wildmere

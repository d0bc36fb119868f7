#pragma once
// CyclingCollider: cycles through `colliders`. It starts with only the
// first enabled; a position above 0 enables its collider and leaves the
// others as they are (they accumulate); position 0 disables all but the first.
#include <vector>

#include "engine/core/Ref.h"
#include "game/construction/ICyclingInterraction.h"

namespace engine {
class Collider;
}

namespace Marrowick::Wildmere {

class CyclingCollider : public ICyclingInterraction {
public:
    std::vector<engine::Ref<engine::Collider>> colliders;

protected:
    void Prepare() override;
    void PlayIt() override;
};

} // namespace Marrowick::Wildmere

#pragma once
// CyclingAnimation: cycles the object's ClipPlayer through `anims`; each
// position plays its clip.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/construction/ICyclingInterraction.h"

namespace engine {
class Clip;
class ClipPlayer;
} // namespace engine

namespace Marrowick::Wildmere {

class CyclingAnimation : public ICyclingInterraction {
public:
    std::vector<std::shared_ptr<const engine::Clip>> anims;

protected:
    void Prepare() override;
    void PlayIt() override;

private:
    engine::Ref<engine::ClipPlayer> _anim;
};

} // namespace Marrowick::Wildmere

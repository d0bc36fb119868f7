/*
 * The current position picks a clip, which is handed to the object's clip player and started.
 * Prepare sets the limit from the number of clips and finds the player.
 */
#include "game/construction/CyclingAnimation.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CyclingAnimation, ICyclingInterraction, t.Field("anims", &CyclingAnimation::anims););

void CyclingAnimation::Prepare() {
    _limitMax = static_cast<int>(anims.size());
    _anim = sceneObject().GetComponent<engine::ClipPlayer>();
}

void CyclingAnimation::PlayIt() {
    // A missing player, a position past the end or an empty entry leaves the current clip running.
    if (!_anim || _currentId >= static_cast<int>(anims.size()) || !anims[static_cast<std::size_t>(_currentId)]) return;
    _anim->setClip(anims[static_cast<std::size_t>(_currentId)]);
    _anim->Play();
}

} // namespace Marrowick::Wildmere

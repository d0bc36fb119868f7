#pragma once
// DeleteObject: the delete-on-touch reaction every placeable object gets
// when created (Decoration adds it). Active only in DeleteMode: a touch
// removes the object from the park (a RemoveAction, so it can be undone; an
// object on no park is simply destroyed) and plays the shared deletion
// effect, the scene object tagged "FX", at its position.
#include <memory>

#include "game/board/Touchable.h"

namespace engine {
class SoundClip;
}

namespace Marrowick::Wildmere {

class DeleteObject : public Touchable {
public:
    /// Not played here: the deletion sound is the object's own soundOnDelete.
    std::shared_ptr<engine::SoundClip> soundToPlayOnDelete;

    /// Deletes the object and plays the effect; false (no release wanted).
    bool OnTouch() override;

protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere

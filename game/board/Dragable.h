#pragma once
// Dragable: base of the things a finger carries over the board (placed
// objects and characters). While one is touched the dispatcher's
// touchingADragable flag is set, which keeps the camera gestures off.
#include <memory>

#include "game/board/TouchableAndRelease.h"

namespace engine {
class Material;
}

namespace Marrowick::Wildmere {

class Dragable : public TouchableAndRelease {
public:
    /// Footprint indicator materials: the object fits / does not fit.
    std::shared_ptr<engine::Material> cadastreOK;
    std::shared_ptr<engine::Material> cadastreKO;

    /// Sets the dispatcher's touchingADragable; true (wants the release).
    bool OnTouch() override;
    /// Clears the dispatcher's touchingADragable; true.
    bool OnRelease() override;
    /// Calls OnRelease (the most derived one).
    void ResetRelease() override;
};

} // namespace Marrowick::Wildmere

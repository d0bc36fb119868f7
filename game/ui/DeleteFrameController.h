#pragma once
// DeleteFrameController: the frame that shows the delete tool is on. On
// first use it makes a copy of `frame` under the build menu's root, drawn
// behind its siblings, and keeps the copy's Animator; ShowFrame then sets
// its bool "open".
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
struct Prefab;
} // namespace engine

namespace Marrowick::Wildmere {

class DeleteFrameController : public engine::Behaviour {
public:
    std::shared_ptr<engine::Prefab> frame;
    engine::Ref<engine::Animator> a;

    /// Opens or closes the frame; logs "No Frame !" without a frame template.
    void ShowFrame(bool show);
    /// The frame's "open" flag; false before first use.
    bool FrameShown() const;

private:
    engine::Ref<engine::SceneObject> _copy;
};

} // namespace Marrowick::Wildmere
